#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/framework/PApplicationScript.h"

namespace Quelm::PFramework {

// Seeded random input for long scripted runs that must repeat exactly: "RandomInput(seed,inputs)" arms it, and
// from then on every frame that "Frames" runs first lets go of the inputs whose hold has ended, then on about one
// frame in kPressEvery presses one of the listed inputs, chosen at random and held for 1 to kLongestHold frames.
// "RandomInput()" lets go of whatever is held and disarms it. The inputs, separated by spaces:
//   one character      the key that KeyDown's character names (control characters too: 13 Enter, 27 Esc, 28-31
//                      the arrows)
//   space              the Space key
//   mouse-move         the pointer jumps to a random point of the window (nothing is held)
//   mouse-left, mouse-right, mouse-middle
//                      a mouse button
//   a pad button name  as Buttonpress takes it (it acts only with a pad in slot 0)
// The draws come from a generator of its own, so the game's random numbers are untouched.
class PScriptRandomInput {
public:
    static constexpr uint32_t kPressEvery = 6;
    static constexpr uint32_t kLongestHold = 30;

    // Arms it with "seed,inputs"; an empty text disarms it. A seed that does not read, no input or an input that
    // names nothing is reported as badly formed and leaves it disarmed (everything held let go).
    void command(PApplication& application, const char* argument);
    void beforeFrame(PApplication& application);
    bool isArmed() const { return !m_inputs.empty(); }

private:
    struct Input {
        enum class Kind { Key, Button, MouseButton, MouseMove } kind;
        std::string name; // the key's character, the button's name
        uint8_t mouseBit = 0;
    };
    struct Held {
        size_t input;
        uint32_t framesLeft;
    };
    uint32_t draw(uint32_t bound);
    void set(PApplication& application, const Input& input, bool down);
    void releaseAll(PApplication& application);

    std::vector<Input> m_inputs;
    std::vector<Held> m_held;
    uint64_t m_state = 0;
};

// The command-script player that drives the frames while a script plays; the application owns it. It reads the
// script and registers the seventeen commands, which act on the application.
class PApplicationScriptProxy : public PApplicationScript {
public:
    PApplicationScriptProxy(PApplication* application, const char* path);

    // The key code that a character of "Keypress", "KeyDown" and "KeyUp" names (its low seven bits count); 0
    // when it names none.
    static int32_t getKeyCode(char character);
    // The pad button code of a button name regardless of case; 0 when it names none.
    static int32_t getButtonCode(const char* name);

    PScriptRandomInput& getRandomInput() { return m_randomInput; }

private:
    PScriptRandomInput m_randomInput;
};

} // namespace Quelm::PFramework
