// The command-script parser, its step and the commands that need no window.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/base/PMemoryBase.h"
#include "engine/core/base/PTTYCallback.h"
#include "engine/framework/PApplication.h"
#include "engine/framework/PApplicationScriptProxy.h"
#include "engine/framework/PInputSemantics.h"

using namespace Quelm;
using namespace Quelm::PFramework;

namespace {

namespace fs = std::filesystem;

// Captures what is printed while it lives, each line as "level:text", so a message at level 2
// starts with "2:". The constructor swaps itself in and keeps the former callback for the
// destructor to put back, so instances that overlap must be destroyed in reverse order of
// creation.
struct Messages : PTTYCallback {
    Messages() : m_previous(setTTYCallback(this)) {}
    ~Messages() override { setTTYCallback(m_previous); }
    void print(int32_t level, const char* text) override { m_lines.push_back(std::to_string(level) + ":" + text); }
    PTTYCallback* m_previous;
    std::vector<std::string> m_lines;
};

// A script file in a temporary folder of its own.
struct ScriptFile {
    explicit ScriptFile(const std::string& text)
    {
        // mkdtemp replaces the six X characters in the buffer it is given, so the pattern has to
        // be a writable string and not a literal.
        std::string pattern = (fs::temp_directory_path() / "tarvock-script-XXXXXX").string();
        m_folder = mkdtemp(pattern.data());
        m_path = (m_folder / "script.txt").string();
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before a script object opens the file.
        std::ofstream(m_path, std::ios::binary) << text;
    }
    ~ScriptFile() { fs::remove_all(m_folder); }
    fs::path m_folder;
    std::string m_path;
};

// Commands are plain functions and lambdas without captures, so they have no other place to leave
// their trace. The list outlives a test, and a test that reads it clears it first.
std::vector<std::string> g_calls;

PResult record(PApplication&, const char* argument)
{
    g_calls.push_back(argument);
    return PRESULT_OK;
}

struct ParseCase {
    const char* name;
    const char* text;
    std::vector<std::string> commands; // "name|argument" per command, then "end" or "bad"
};

// GoogleTest finds this overload by its name and argument type and uses it to print the parameter,
// which would otherwise appear as raw bytes in a failure.
void PrintTo(const ParseCase& row, std::ostream* out) { *out << row.name; }

class ScriptParse : public testing::TestWithParam<ParseCase> {};

// Calls nextCommand directly, with no application behind the script, because splitting the text
// runs nothing. Each result becomes one string, so a whole parse is compared as one list,
// including how it ended.
TEST_P(ScriptParse, SplitsCommandsInPlace)
{
    Messages messages;
    ScriptFile file(GetParam().text);
    PApplicationScript script(nullptr, file.m_path.c_str());
    ASSERT_TRUE(script.isRead());
    std::vector<std::string> seen;
    // The bound of 16 turns a parser that stops advancing into a failed comparison instead of an
    // endless loop.
    for (int guard = 0; guard < 16; ++guard) {
        PApplicationScript::PParsedCommand command;
        const PApplicationScript::PParse parse = script.nextCommand(command);
        if (parse == PApplicationScript::PParse::End) {
            seen.push_back("end");
            break;
        }
        if (parse == PApplicationScript::PParse::BadlyFormed) {
            seen.push_back("bad");
            break;
        }
        seen.push_back(std::string(command.m_name) + "|" + command.m_argument);
    }
    EXPECT_EQ(seen, GetParam().commands);
}

// White space, and not the closing parenthesis, separates commands: in "Foo(1)Bar(2) Baz(3)" the
// cursor moves on from ")" to the next space, so Bar(2) is passed over. A parenthesis that never
// comes ends the script quietly, while an empty name or a ")" ahead of the "(" is an error.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptParse,
    testing::Values(
        ParseCase{"Empty", "", {"end"}},
        ParseCase{"BlankOnly", " \t\r\n ", {"end"}},
        ParseCase{"ArgumentsUnchanged", "  Foo( a b )\n\tNext()", {"Foo| a b ", "Next|", "end"}},
        ParseCase{"CommentLinesSkipped", "# Keypress(a)\n  # two\nFoo(1) # not a comment: no '(' after it",
                  {"Foo|1", "end"}},
        ParseCase{"CommentAtTheEnd", "Foo(1)\n# Bar(2)", {"Foo|1", "end"}},
        ParseCase{"SpaceBeforeParenthesisBelongsToTheName", "Name (x)", {"Name |x", "end"}},
        ParseCase{"CursorSkipsToWhiteSpaceAfterTheParenthesis", "Foo(1)Bar(2) Baz(3)", {"Foo|1", "Baz|3", "end"}},
        ParseCase{"NoOpeningParenthesisEndsSilently", "Foo(1) Bar", {"Foo|1", "end"}},
        ParseCase{"NoClosingParenthesisEndsSilently", "Foo(1", {"end"}},
        ParseCase{"EmptyNameIsBadlyFormed", "(1)", {"bad"}},
        ParseCase{"ClosingBeforeOpeningIsBadlyFormed", "Foo)(", {"bad"}}),
    [](const testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

TEST(ApplicationScript, StepRunsCommandsByNameRegardlessOfCase)
{
    Messages messages;
    ScriptFile file("frames(2) echo(one) ECHO(two) FRAMES(-3) Frames(x) Echo(three)");
    PApplication application;
    PApplicationScript script(&application, file.m_path.c_str());
    script.addCommand(record, "Echo");
    // Runs once for each frame and not once per Frames command. The recorded entries are a bare
    // "frame", so a frame is not handed the count as its argument.
    script.addCommand([](PApplication&, const char* argument) -> PResult {
        g_calls.push_back(std::string("frame") + argument);
        return PRESULT_OK;
    }, "Frames");
    g_calls.clear();

    EXPECT_EQ(script.step(), PRESULT_OK) << "setting the count runs no frame";
    EXPECT_EQ(script.getFramesRemaining(), 2u);
    // The seven steps are two frames, echo(one), ECHO(two), FRAMES(-3), Frames(x) and Echo(three).
    // A step either runs one pending frame or takes one command, and the two refused counts still
    // use up a step each.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(script.step(), PRESULT_OK);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"frame", "frame", "one", "two", "three"}))
        << "a negative count, and a count that is no number, run no frames";
    EXPECT_EQ(script.getFramesRemaining(), 0u);
    EXPECT_EQ(script.step(), PRESULT_INSUFFICIENT_DATA) << "the step after the last command ends the run";
    EXPECT_TRUE(messages.m_lines.empty());
    EXPECT_TRUE(application.isQuitRequested()) << "as asked";
    EXPECT_EQ(application.getRunFailure(), "");
}

TEST(ApplicationScript, UnknownAndBadlyFormedCommandsEndTheRunWithTheirMessages)
{
    struct Row {
        const char* text;
        std::string message;
        std::string failure; // why the run failed, for the program's last line
    } rows[] = {
        {"Jump(high)", "2:Unrecognised command Jump(high)\n",
         "line 1 of the command script: Jump(high) names no command"},
        {"Echo(1)\n(2)Echo\nEcho(3)\n", "2:Badly formed command at line 2: (2)Echo\n",
         "line 2 of the command script: the command is badly formed"},
        {"# comment\n\nEcho(1) Echo(2)\n  (x)Echo Echo(4)", "2:Badly formed command at line 4: (x)Echo Echo(4)\n",
         "line 4 of the command script: the command is badly formed"},
        {"Jump\x1b[2J(a\tb)", "2:Unrecognised command Jump\\x1b[2J(a\\tb)\n",
         "line 1 of the command script: Jump\\x1b[2J(a\\tb) names no command"},
    };
    for (const Row& row : rows) {
        Messages messages;
        ScriptFile file(row.text);
        PApplication application;
        PApplicationScript script(&application, file.m_path.c_str());
        script.addCommand(record, "Echo");
        PResult result = PRESULT_OK;
        while (result == PRESULT_OK)
            result = script.step();
        // This is also the result of a script that simply ran out of commands, so only the run
        // failure text tells the two endings apart.
        EXPECT_EQ(result, PRESULT_INSUFFICIENT_DATA) << row.text;
        EXPECT_EQ(messages.m_lines, std::vector<std::string>{row.message}) << row.text;
        EXPECT_EQ(application.getRunFailure(), row.failure) << row.text;
        EXPECT_TRUE(application.isQuitRequested()) << row.text;
    }
}

// A command or a frame that fails ends the run as failed, naming the line and the result, or the reason the command
// gave; one that ends with a quit already requested ends it as asked.
TEST(ApplicationScript, AFailingCommandOrFrameFailsTheRunUnlessAQuitWasAsked)
{
    struct Row {
        const char* text;
        bool quitFirst;
        std::string failure;
    } rows[] = {
        {"Echo(1)\nWrite(/no/such/dir/x.bmp)\nEcho(3)", false,
         "line 2 of the command script: Write(/no/such/dir/x.bmp) failed: The file does not exist"},
        {"\n\nFrames(2)", false, "line 3 of the command script: a frame of its Frames command failed: The function "
                                  "generated an unknown error"},
        {"Write(x)", true, ""},
        {"Frames(1)", true, ""},
        {"Echo(1)\nRefuse(room 9)", false, "line 2 of the command script: Refuse(room 9) failed: room 9 is refused"},
        // A reason given by a command that then succeeded is not the next failure's.
        {"Note(1)\nWrite(y)", false, "line 2 of the command script: Write(y) failed: The file does not exist"},
    };
    for (const Row& row : rows) {
        ScriptFile file(row.text);
        PApplication application;
        PApplicationScript script(&application, file.m_path.c_str());
        script.addCommand(record, "Echo");
        script.addCommand([](PApplication&, const char*) -> PResult { return PRESULT_FILE_NOT_FOUND; }, "Write");
        // Fails when a frame is run, not when the count is set: for "Frames(2)" the first step
        // succeeds and the second one, running the first frame, ends the run.
        script.addCommand([](PApplication&, const char*) -> PResult { return PRESULT_UNKNOWN_ERROR; }, "Frames");
        // Gives its own reason before it fails, and that text takes the place of the generic
        // description of the result code in the run failure.
        script.addCommand([](PApplication&, const char* argument) -> PResult {
            PApplicationScript::setFailureReason((std::string(argument) + " is refused").c_str());
            return PRESULT_INVALID_ARGUMENT;
        }, "Refuse");
        // Leaves a reason behind but succeeds. The Write that follows must report its own result,
        // so a reason may not outlive the command that gave it.
        script.addCommand([](PApplication&, const char*) -> PResult {
            PApplicationScript::setFailureReason("a note");
            return PRESULT_OK;
        }, "Note");
        // Set before the first step. The command still returns its error and the loop still stops,
        // but the run counts as ended on request and the failure text stays empty.
        if (row.quitFirst)
            application.setQuitRequested(true);
        PResult result = PRESULT_OK;
        for (int guard = 0; guard < 8 && result == PRESULT_OK; ++guard)
            result = script.step();
        EXPECT_NE(result, PRESULT_OK) << row.text;
        EXPECT_EQ(application.getRunFailure(), row.failure) << row.text;
    }
}

// Covers the edges of reading: no file, a file without bytes, and one that takes several reads.
// Reading happens in the constructor, so isRead and the message can be checked before any step.
TEST(ApplicationScript, AnUnreadableFileLeavesNoTextAndAnEmptyFileEndsAtOnce)
{
    Messages messages;
    PApplication application;
    PApplicationScript missing(&application, "/nonexistent/tarvock/script.txt");
    EXPECT_FALSE(missing.isRead());
    EXPECT_EQ(messages.m_lines,
              std::vector<std::string>{"1:Unable to get open reader stream to file '/nonexistent/tarvock/script.txt'\n"});
    // Stepping a script that has no text is allowed and ends the run just as a script without
    // commands does.
    EXPECT_EQ(missing.step(), PRESULT_INSUFFICIENT_DATA);

    ScriptFile empty("");
    PApplicationScript script(&application, empty.m_path.c_str());
    EXPECT_TRUE(script.isRead()) << "an empty file is read: its text is just the NUL";
    EXPECT_EQ(script.step(), PRESULT_INSUFFICIENT_DATA);

    // Longer than one read piece of 2048 bytes.
    std::string longScript(5000, ' ');
    // The command starts at offset 5000, inside the third piece (bytes 4096 to 6143), so it is
    // found only if the pieces are joined in order.
    longScript += "Echo(end)";
    ScriptFile large(longScript);
    PApplicationScript whole(&application, large.m_path.c_str());
    whole.addCommand(record, "Echo");
    g_calls.clear();
    EXPECT_EQ(whole.step(), PRESULT_OK);
    EXPECT_EQ(g_calls, std::vector<std::string>{"end"});
}

struct SourceCase {
    const char* name;
    const char* path;     // null: a file of `size` spaces in a folder of its own ("" the folder itself, "fifo" a
                          // FIFO without a writer beside the file)
    size_t size;
    std::string message;  // empty: the text is read
};

void PrintTo(const SourceCase& row, std::ostream* out) { *out << row.name; }

class ScriptSource : public testing::TestWithParam<SourceCase> {};

// Whatever the source, reading ends at once: one piece past the bound at the most.
TEST_P(ScriptSource, IsReadUpToTheBoundOrRefusedWithAMessage)
{
    const SourceCase& row = GetParam();
    // For the rows that name another source the size is 0, and the file serves only to provide a
    // temporary folder that is removed afterwards.
    ScriptFile file(std::string(row.size, ' '));
    std::string path = row.path ? (*row.path ? row.path : file.m_folder.string()) : file.m_path;
    // The FIFO is made inside the temporary folder, so it is deleted with it. A plain blocking
    // open for reading would wait here for a writer that never comes, which is why the kind of
    // file has to be checked before reading.
    if (path == "fifo") {
        path = (file.m_folder / "fifo").string();
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    }
    // Has to be in place before the script is constructed, since the constructor reads the source
    // and prints the refusal.
    Messages messages;
    PApplicationScript script(nullptr, path.c_str());
    EXPECT_EQ(script.isRead(), row.message.empty());
    const std::vector<std::string> expected =
        row.message.empty() ? std::vector<std::string>{}
                            : std::vector<std::string>{"1:Unable to read command script '" + path + "': " + row.message};
    EXPECT_EQ(messages.m_lines, expected);
}

// The last two rows sit on either side of the limit: a file of exactly kMaxScriptBytes is read and
// one byte more is refused. /dev/zero has no end, so it must be turned away by its type and not by
// its length.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptSource,
    testing::Values(
        SourceCase{"Folder", "", 0, "not a regular file\n"},
        SourceCase{"Device", "/dev/zero", 0, "not a regular file\n"},
        SourceCase{"FifoWithoutWriter", "fifo", 0, "not a regular file\n"},
        SourceCase{"OneByteOverTheBound", nullptr, PApplicationScript::kMaxScriptBytes + 1, "longer than 16 MiB\n"},
        SourceCase{"ExactlyTheBound", nullptr, PApplicationScript::kMaxScriptBytes, ""}),
    [](const testing::TestParamInfo<SourceCase>& info) { return info.param.name; });

// A number that does not fit is reported with the same words as broken syntax but does not end the
// run: step returns OK and goes on to the next command. -2147483649 is one below the smallest
// int32.
TEST(ApplicationScript, NumbersBeyondInt32AreRefusedAndTheRunGoesOn)
{
    Messages messages;
    ScriptFile file("Frames(99999999999) Echo(a) frames(-2147483649) Echo(b) Frames(2147483647)");
    PApplication application;
    PApplicationScript script(&application, file.m_path.c_str());
    script.addCommand(record, "Echo");
    g_calls.clear();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(script.step(), PRESULT_OK);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "b"})) << "a refused count runs no frames";
    EXPECT_EQ(messages.m_lines, (std::vector<std::string>{"2:Badly formed command at line 1: Frames(99999999999)\n",
                                                          "2:Badly formed command at line 1: frames(-2147483649)\n"}));
    // No handler is registered for Frames in this test. The script recognises the name itself and
    // stores the count, and a handler would matter only once a frame is run.
    EXPECT_EQ(script.step(), PRESULT_OK);
    EXPECT_EQ(script.getFramesRemaining(), 2147483647u) << "the largest int32 is a count";
}

// A name is cut when it is registered, not when it is read from the script. The 66-character name
// is stored as its first 63 characters, so the script's 63-character name finds it, while the
// 64-character one is compared whole and matches nothing.
TEST(ApplicationScript, CommandNamesAreCutTo63CharactersAndTheTableGrows)
{
    const std::string name63(63, 'n');
    ScriptFile file(name63 + "(cut) " + name63 + "x(whole)");
    Messages messages;
    PApplication application;
    PApplicationScript script(&application, file.m_path.c_str());
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(script.addCommand(record, ("Filler" + std::to_string(i)).c_str()));
    ASSERT_TRUE(script.addCommand(record, (name63 + "xyz").c_str()));
    // The 40 fillers take indexes 0 to 39, so the long name is at 40.
    EXPECT_EQ(script.getCommand(40).m_name, name63);

    g_calls.clear();
    EXPECT_EQ(script.step(), PRESULT_OK);
    EXPECT_EQ(g_calls, std::vector<std::string>{"cut"});
    EXPECT_EQ(script.step(), PRESULT_INSUFFICIENT_DATA) << "the 64-character name is not the cut one";

    // The table is full at 64 entries; when the larger table cannot be had, nothing is added.
    while (script.getCommandCount() < 64)
        script.addCommand(record, "More");
    // Makes the next allocation fail, which is the one addCommand needs for a larger table. It is
    // switched off with -1 straight afterwards so that later allocations work again.
    PMemoryBase::injectFailure(0);
    EXPECT_FALSE(script.addCommand(record, "Lost"));
    PMemoryBase::injectFailure(-1);
    EXPECT_EQ(script.getCommandCount(), 64u);
}

// An application without a window: the commands that touch only input and times.
struct CountingApplication : PApplication {
    // Samples the key and the pad button while the hook runs, because the press commands let go
    // again once it returns and a test could not see the pressed state afterwards. The result is
    // settable so that a test can make the hook fail.
    PResult processInput() override
    {
        ++m_processInput;
        m_keyADuringHook = getInputMapper().isKeyDown(keyA(), 0);
        m_crossDuringHook = getInputMapper().isPadButtonDown(12, 0);
        return m_processInputResult;
    }
    static int32_t keyA() { return findInputSemantic(PInputSemanticType::Key, "Key_A")->m_code; }
    int m_processInput = 0;
    bool m_keyADuringHook = false;
    bool m_crossDuringHook = false;
    PResult m_processInputResult = PRESULT_OK;
};

// Plays short scripts against one application. Input state, messages and step results carry over
// from one play to the next within a test, so expected lists of results cover all the plays so
// far. Members are destroyed in reverse order, so the proxy goes before the application it points
// to.
struct ScriptCommands : testing::Test {
    void play(const std::string& text, int steps)
    {
        m_file = std::make_unique<ScriptFile>(text);
        // The proxy reads the file as it is constructed, so the file has to be written first. The
        // steps taken are those asked for, and commands beyond them are not run.
        m_proxy = std::make_unique<PApplicationScriptProxy>(&m_app, m_file->m_path.c_str());
        for (int i = 0; i < steps; ++i)
            m_results.push_back(m_proxy->step());
    }
    // The keyboard and pad are declared after the application and are therefore destroyed before
    // it. The mapper is torn down here, while the devices whose addresses tests put into its slots
    // still exist.
    void TearDown() override { m_app.getInputMapper().teardown(); }

    Messages m_messages;
    CountingApplication m_app;
    PInputDeviceKeyboard m_keyboard;
    PInputDevicePadXInput m_pad{Platform::PadInfo{}, 0, 0};
    std::unique_ptr<ScriptFile> m_file;
    std::unique_ptr<PApplicationScriptProxy> m_proxy;
    std::vector<PResult> m_results;
};

// Follows one key through press, latch and release, then checks the mapping from characters to
// keys. Letter case does not matter: KeyUp(A) lets go of what KeyDown(a) pressed.
TEST_F(ScriptCommands, KeysMapFromCharactersAndLastUntilLetGo)
{
    m_app.getInputMapper().m_keyboards[0] = &m_keyboard;
    const int32_t keyA = CountingApplication::keyA();
    play("KeyDown(a)", 1);
    EXPECT_TRUE(m_app.isKeyDown(keyA, 0));
    m_app.getInputMapper().latch();
    EXPECT_TRUE(m_app.isKeyDown(keyA, 0)) << "a scripted state stays until the real key changes";
    play("KeyUp(A)", 1);
    EXPECT_FALSE(m_app.isKeyDown(keyA, 0));

    play("Keypress(A) Keypress(?)", 2);
    EXPECT_EQ(m_app.m_processInput, 2) << "a character that names no key still runs the hook";
    EXPECT_FALSE(m_app.isKeyDown(keyA, 0)) << "released after the hook";

    // The hook's error becomes the result of the step, and the command returns before its release.
    // The script is a single Keypress because each run of the hook overwrites the sampled flags.
    m_app.m_processInputResult = PRESULT_UNKNOWN_ERROR;
    play("Keypress(a)", 1);
    EXPECT_EQ(m_results.back(), PRESULT_UNKNOWN_ERROR);
    EXPECT_TRUE(m_app.m_keyADuringHook);
    EXPECT_TRUE(m_app.isKeyDown(keyA, 0)) << "a failing hook leaves the key down";
    EXPECT_TRUE(m_messages.m_lines.empty());

    // The top bit of a character is ignored: 'a' is 0x61, with 0x80 added it is 0xE1, and both
    // give Key_A.
    struct Row {
        char character;
        const char* key;
    } rows[] = {{'\b', "Key_Backspace"}, {'\t', "Key_Tab"}, {'\r', "Key_Enter"}, {27, "Key_Escape"},
                {28, "Key_Right"},     {31, "Key_Down"},  {' ', "Key_Space"},  {'0', "Key_0"},
                {'9', "Key_9"},        {'z', "Key_Z"},    {char('a' | 0x80), "Key_A"}, {'\\', "Key_Backslash"},
                {']', "Key_RightBracket"}, {';', "Key_Semicolon"}};
    for (const Row& row : rows)
        EXPECT_EQ(PApplicationScriptProxy::getKeyCode(row.character),
                  findInputSemantic(PInputSemanticType::Key, row.key)->m_code)
            << row.key;
    // Zero stands for no key. A line feed names none, although a carriage return names Enter.
    for (char none : {'?', '\'', '`', '\0', '\n'})
        EXPECT_EQ(PApplicationScriptProxy::getKeyCode(none), 0) << int(none);
}

TEST_F(ScriptCommands, ButtonsByNameAndUnknownNamesReported)
{
    // Played before a pad is bound. The name is known, so there is nothing to report, and there is
    // no device whose state could change.
    play("ButtonDown(Cross)", 1);
    EXPECT_TRUE(m_messages.m_lines.empty()) << "an empty pad slot changes nothing and prints nothing";

    m_app.getInputMapper().m_pads[0] = &m_pad;
    // Button names are matched regardless of case. 12 and 20 are the codes of Cross and Start in
    // the table at the end of this test.
    play("ButtonDown(CROSS) ButtonDown(start)", 2);
    EXPECT_TRUE(m_app.isPadButtonDown(12, 0));
    EXPECT_TRUE(m_app.isPadButtonDown(20, 0));
    play("ButtonUp(cross) Buttonpress(Triangle)", 2);
    EXPECT_FALSE(m_app.isPadButtonDown(12, 0));
    EXPECT_FALSE(m_app.isPadButtonDown(14, 0));

    // An unknown name does not keep Buttonpress from running the hook. The count of 2 is one run
    // for Triangle and one for Shoulder; ButtonUp runs none.
    play("Buttonpress(Shoulder) ButtonUp(A)", 2);
    EXPECT_EQ(m_app.m_processInput, 2);
    const std::string shoulder = "2:Unrecognised argument 'Shoulder' passed to Buttonpress()\n";
    EXPECT_EQ(m_messages.m_lines, (std::vector<std::string>{shoulder, shoulder,
                                                            "2:Unrecognised argument 'A' passed to Buttonpress()\n"}))
        << "Buttonpress reports the press and the release";

    const std::pair<const char*, int32_t> names[] = {{"Square", 11}, {"Cross", 12}, {"Circle", 13},
                                                     {"Triangle", 14}, {"Select", 19}, {"Start", 20},
                                                     {"Up", 23}, {"Right", 24}, {"Down", 25}, {"Left", 26}};
    for (const auto& [name, code] : names)
        EXPECT_EQ(PApplicationScriptProxy::getButtonCode(name), code) << name;
}

TEST_F(ScriptCommands, MousepressQuitFramerateAndTimestep)
{
    PInputMapper& mapper = m_app.getInputMapper();
    // A leftover movement from an earlier frame. Mousepress places the pointer outright and has to
    // clear this, or the press would also look like a drag of 5.
    mapper.m_mouseDeltaX = 5;
    play("Mousepress(100,200)", 1);
    EXPECT_EQ(m_app.m_processInput, 1);
    EXPECT_EQ(mapper.m_mouseX, 100);
    EXPECT_EQ(mapper.m_mouseY, 200);
    EXPECT_EQ(mapper.m_mouseDeltaX, 0);
    EXPECT_TRUE(mapper.m_inputActivity);
    EXPECT_FALSE(mapper.m_leftDown) << "the button is up again after the hook";

    // Framerate uses only the text before the comma as its label, so "extra" does not appear, and
    // MinFramerate prints nothing.
    play("MinFramerate(30) Framerate(intro,extra) Timestep(0.25)", 3);
    EXPECT_EQ(m_messages.m_lines, std::vector<std::string>{"2:Framerate:intro: 0.000000 0\n"});
    // Four results: one from Mousepress and three from the line above.
    EXPECT_EQ(m_results, std::vector<PResult>(4, PRESULT_OK));

    play("Quit()", 1);
    EXPECT_TRUE(m_app.isQuitRequested());
}

TEST_F(ScriptCommands, MouseCommandsReadTheirArguments)
{
    // Without a mouse device (this application binds none) the pointer still moves for the mapper.
    PInputMapper& mapper = m_app.getInputMapper();
    // All three button names are accepted without a mouse device, which the empty message list
    // confirms.
    play("MouseMove(300,150) MouseDown(right) MouseUp(left) MouseDown(middle)", 4);
    EXPECT_EQ(mapper.m_mouseX, 300);
    EXPECT_EQ(mapper.m_mouseY, 150);
    EXPECT_TRUE(m_messages.m_lines.empty());

    // Refused are an unknown button, no button, too few or too many coordinates, and a coordinate
    // beyond int32. In MouseMove(5,99999999999) the first number is fine, yet x stays at 300, so
    // both are checked before either is stored.
    play("MouseDown(back) MouseUp() MouseMove(5) MouseMove(5,6,7) MouseMove(5,99999999999)", 5);
    EXPECT_EQ(mapper.m_mouseX, 300) << "a refused move changes nothing";
    EXPECT_EQ(m_messages.m_lines, (std::vector<std::string>{"2:Badly formed command at line 1: MouseDown(back)\n",
                                                            "2:Badly formed command at line 1: MouseUp()\n",
                                                            "2:Badly formed command at line 1: MouseMove(5)\n",
                                                            "2:Badly formed command at line 1: MouseMove(5,6,7)\n",
                                                            "2:Badly formed command at line 1: MouseMove(5,99999999999)\n"}));
    EXPECT_EQ(m_results, std::vector<PResult>(9, PRESULT_OK)) << "the run goes on";
}

TEST_F(ScriptCommands, OutOfRangeNumbersChangeNothing)
{
    PInputMapper& mapper = m_app.getInputMapper();
    // Sets values that differ from the defaults, so that a refused command which still wrote
    // something would be noticed.
    play("Mousepress(100,200) Timestep(0.25)", 2);
    m_messages.m_lines.clear();

    play("Mousepress(99999999999,5) Mousepress(5,-2147483649)", 2);
    EXPECT_EQ(m_app.m_processInput, 1) << "a refused press runs no hook";
    EXPECT_EQ(mapper.m_mouseX, 100);
    EXPECT_EQ(mapper.m_mouseY, 200);

    // 1e40 is beyond the largest float, about 3.4e38. A NaN compares false with everything, so a
    // check for being too small or too large would let it through; the value has to be shown to
    // lie inside the range. 3600.5 lies just past the upper end.
    play("Timestep(1e40) Timestep(-1) Timestep(nan) Timestep(inf) Timestep(3600.5)", 5);
    EXPECT_EQ(m_app.getFixedTimeStep(), 0.25f) << "the current step stays";
    const std::string range = "': it must lie between 0 and 3600 seconds\n";
    EXPECT_EQ(m_messages.m_lines, (std::vector<std::string>{
                                      "2:Badly formed command at line 1: Mousepress(99999999999,5)\n",
                                      "2:Badly formed command at line 1: Mousepress(5,-2147483649)\n",
                                      "2:Refused time step '1e40" + range, "2:Refused time step '-1" + range,
                                      "2:Refused time step 'nan" + range, "2:Refused time step 'inf" + range,
                                      "2:Refused time step '3600.5" + range}));
    // Nine results: two from the setup, two refused presses and five refused steps.
    EXPECT_EQ(m_results, std::vector<PResult>(9, PRESULT_OK)) << "the run goes on";

    play("Timestep(3600)", 1);
    EXPECT_EQ(m_app.getFixedTimeStep(), 3600.0f) << "an hour is accepted";
    // Unlike a number out of range, text without a number is not refused: it counts as 0 and
    // replaces the 3600 set before.
    play("Timestep(x)", 1);
    EXPECT_EQ(m_app.getFixedTimeStep(), 0.0f) << "text with no number resumes real time";
}

// Time is fixed only while a script player runs with a step: the game's frame limiter then does not wait, and a
// player's run (no script) keeps real time whatever the step holds.
TEST_F(ScriptCommands, TimeIsFixedOnlyWhileAScriptPlaysWithAStep)
{
    // The proxy that play creates is stepped by the fixture and is not the application's script
    // player, so the step is stored but time stays real.
    play("Timestep(0.25)", 1);
    EXPECT_FALSE(m_app.isTimeStepFixed()) << "no script player";
    // This player is never stepped. The 0.25 already held by the application takes effect merely
    // because a player is now present.
    m_app.setScriptPlayer(new PApplicationScriptProxy(&m_app, m_file->m_path.c_str()));
    EXPECT_TRUE(m_app.isTimeStepFixed());
    play("Timestep(0)", 1);
    EXPECT_FALSE(m_app.isTimeStepFixed()) << "a zero step resumes real time";
    m_app.setScriptPlayer(nullptr);
}


// The keys, the pad's cross and the pointer, frame by frame, as a run of random input leaves them before each
// frame.
struct RandomInputRun : ScriptCommands {
    void SetUp() override
    {
        m_app.getInputMapper().m_keyboards[0] = &m_keyboard;
        m_app.getInputMapper().m_pads[0] = &m_pad;
        // The random pointer is kept inside the window, so its size has to be known. Width and
        // height differ, which would expose swapped axes.
        m_app.getSettings().m_width = 64;
        m_app.getSettings().m_height = 32;
    }
    // Returns one string per frame: five digits for A, S, D, Enter and the cross, a space, then
    // "x,y" from index 6. "10001 12,7" means A and the cross are down with the pointer at 12,7.
    std::vector<std::string> run(const char* argument, int frames)
    {
        // The pointer outlives a run in the mapper. Without this reset a second run with the same
        // seed would start elsewhere and could not be compared with the first.
        m_app.getInputMapper().m_mouseX = 0;
        m_app.getInputMapper().m_mouseY = 0;
        PScriptRandomInput input;
        input.command(m_app, argument);
        std::vector<std::string> states;
        for (int frame = 0; frame < frames; ++frame) {
            // Called once for each frame, before the state is read, as a running script would do
            // ahead of the frame.
            input.beforeFrame(m_app);
            std::string state;
            for (const char* key : {"Key_A", "Key_S", "Key_D", "Key_Enter"})
                state += m_app.isKeyDown(findInputSemantic(PInputSemanticType::Key, key)->m_code, 0) ? '1' : '0';
            state += m_app.isPadButtonDown(12, 0) ? '1' : '0';
            const PInputMapper& mapper = m_app.getInputMapper();
            states.push_back(state + " " + std::to_string(mapper.m_mouseX) + "," + std::to_string(mapper.m_mouseY));
        }
        // Disarms the input while the devices are still bound. The raw key states are copied next,
        // to show that nothing stays pressed.
        input.command(m_app, "");
        m_afterwards = m_keyboard.m_frame;
        return states;
    }
    decltype(PInputDeviceKeyboard::m_frame) m_afterwards{};
};

TEST_F(RandomInputRun, RepeatsForItsSeedAndPressesOnlyWhatItLists)
{
    // The number before the comma is the seed and the rest lists the inputs, separated by spaces.
    // The carriage return is an entry of its own and stands for Enter.
    const char* inputs = "41,a \r Cross mouse-move";
    const std::vector<std::string> first = run(inputs, 600);
    EXPECT_EQ(run(inputs, 600), first) << "the same seed, the same input";
    EXPECT_NE(run("42,a \r Cross mouse-move", 600), first) << "another seed";
    EXPECT_TRUE(m_messages.m_lines.empty());

    std::string everDown = "00000";
    int longestHold = 0, held = 0, presses = 0;
    for (size_t frame = 0; frame < first.size(); ++frame) {
        for (size_t i = 0; i < 5; ++i)
            everDown[i] = first[frame][i] == '1' ? '1' : everDown[i];
        // Counts the frames A has been down in a row, and a press is counted when that reaches 1.
        // For 0 1 1 0 1 the values are 0, 1, 2, 0, 1: two presses, the longest lasting 2 frames.
        held = first[frame][0] == '1' ? held + 1 : 0;
        presses += held == 1;
        longestHold = std::max(longestHold, held);
        // Starting at -1 makes the range check below fail if the text cannot be read as two
        // numbers.
        int x = -1, y = -1;
        std::sscanf(first[frame].c_str() + 6, "%d,%d", &x, &y);
        EXPECT_TRUE(x >= 0 && x < 64 && y >= 0 && y < 32) << "the pointer stays in the window: " << first[frame];
    }
    EXPECT_EQ(everDown, "10011") << "A, Enter and the cross, never S nor D";
    EXPECT_LE(longestHold, int(PScriptRandomInput::kLongestHold)) << "a hold ends, and the next press is a new one";
    // 600 frames at about one press in 24 give around 25 presses, so 5 is a wide margin.
    EXPECT_GT(presses, 5) << "A alone is pressed about once in 24 frames";
    EXPECT_NE(first.front().substr(6), first.back().substr(6)) << "the pointer moved";
    // The states come from the latest run, the one with seed 42, because each run overwrites them.
    for (uint8_t state : m_afterwards)
        EXPECT_EQ(state, 0) << "disarming lets go of every key";
}

TEST_F(RandomInputRun, BadlyFormedTextArmsNothing)
{
    for (const char* text : {"x,a", "7", "7,", "-1,a", "7,a ?", "7,a nothing", "7 a"}) {
        m_messages.m_lines.clear();
        PScriptRandomInput input;
        // Armed with valid text first, so the check below also shows that a bad text ends an input
        // that was already running. The rows lack a valid seed, a list or the comma, or name an
        // unknown input.
        input.command(m_app, "3,a");
        input.command(m_app, text);
        EXPECT_FALSE(input.isArmed()) << text;
        // The line is 0 because the input is driven directly here and no script supplies a
        // position.
        EXPECT_EQ(m_messages.m_lines,
                  std::vector<std::string>{"2:Badly formed command at line 0: RandomInput(" + std::string(text) + ")\n"});
    }
    m_messages.m_lines.clear();
    PScriptRandomInput input;
    input.command(m_app, "  ");
    EXPECT_FALSE(input.isArmed());
    EXPECT_TRUE(m_messages.m_lines.empty()) << "an empty text disarms quietly";
}

} // namespace
