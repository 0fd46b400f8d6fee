#pragma once

#include <cstdint>

// Stands for a platform message dialog: nothing is ever shown and no callback is called; the showing flag holds
// the splash screen's frame count while set.
class SystemMessage {
public:
    using CloseCallback = void (*)();

    // Sets showing; -1 when the application's quit request is set, else 0. The text is dropped.
    static int32_t Show(const char16_t* text, CloseCallback onClose);
    // Sets showing; the quit request.
    static bool ShowError(int32_t code);
    // The quit request; when it is clear, sets showing.
    static bool Confirm();
    static void Dismiss();
    static bool IsShowing();
};
