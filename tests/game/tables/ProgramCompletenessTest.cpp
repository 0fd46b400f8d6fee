#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/scripts/game_flow/GameScriptHooks.h"
#include "game/tables/EventTables.h"
#include "gml/builtins/bridges/GMLGameScriptHooks.h"

// Whether the code holds everything the names registry gives an owner, and whether any routine is still a stub.
// The registry's lists come in as data (tools/tables/owned_*.txt, from tools/tables/import_name_lists.py); the
// code is read as it stands: the program's tables, and the sources for the scripts and the stub calls.
namespace programcompletenesstest {
namespace {

using namespace gml;

const std::filesystem::path kRoot = TARVOCK_SOURCE_ROOT;

// The data lines of a list of tools/tables: '#' begins a comment line.
std::vector<std::vector<std::string>> ListLines(const std::string& name)
{
    std::ifstream in(kRoot / "tools/tables" / name);
    EXPECT_TRUE(in) << name;
    std::vector<std::vector<std::string>> lines;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::vector<std::string> words;
        for (std::string word; fields >> word;)
            words.push_back(word);
        lines.push_back(words);
    }
    return lines;
}

// The lines of every source file (.cpp and .h) under the folders that hold `needle`, by file.
std::map<std::string, std::vector<std::string>> SourceLines(std::initializer_list<const char*> folders,
                                                            const std::string& needle)
{
    std::map<std::string, std::vector<std::string>> texts;
    for (const char* folder : folders) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(kRoot / folder)) {
            const auto extension = entry.path().extension();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
                continue;
            std::ifstream in(entry.path());
            std::vector<std::string>& lines = texts[std::filesystem::relative(entry.path(), kRoot).string()];
            for (std::string line; std::getline(in, line);) {
                if (line.find(needle) != std::string::npos)
                    lines.push_back(line);
            }
        }
    }
    return texts;
}

// A script's definition begins its line with the result type: "GMLVarHandle scr_x(GMLObjectInstance* self, ...".
const std::regex& ScriptDefinition()
{
    static const std::regex definition(R"(^[A-Za-z_][\w:<>]*[ *&]+(scr_\w+)\(\s*GMLObjectInstance\s*\*)");
    return definition;
}

std::string Listed(const std::set<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += "\n  " + name;
    return text;
}

// An object has handlers when one of its table entries is set or its own dispatcher row has entries of its own:
// a dispatcher row stands for every object of the dispatcher list, built or not.
TEST(ProgramCompleteness, EveryOwnedObjectHasItsHandlers)
{
    const auto lines = ListLines("owned_objects.txt");
    EXPECT_GT(lines.size(), 400u) << "the list of owned objects looks cut short";
    std::map<int32_t, std::string> missing; // listed by index
    for (const auto& words : lines) {
        ASSERT_GE(words.size(), 2u);
        const int32_t index = std::stoi(words[0]);
        ASSERT_TRUE(index >= 0 && index < kObjectTypeCount) << words[0];
        const std::string object = words[0] + " " + words[1];
        const EventDispatcher* row = g_eventDispatchers[index];
        const bool any = g_createHandlers[index] || g_stepHandlers[index] || g_drawHandlers[index] ||
                         (row && row->entryCount > 0);
        if (!any) {
            missing[index] = object + ": no handler at all";
            continue;
        }
        const std::map<std::string, const GMLEventHandler*> tables = {
            {"create", g_createHandlers}, {"step", g_stepHandlers}, {"draw", g_drawHandlers}};
        for (size_t w = 2; w < words.size(); ++w) {
            auto table = tables.find(words[w]);
            ASSERT_NE(table, tables.end()) << object << ": unknown event " << words[w];
            if (!table->second[index])
                missing[index] += (missing[index].empty() ? object + ": no " : ", no ") + words[w];
        }
    }
    std::string listed;
    for (const auto& [index, text] : missing)
        listed += "\n  " + text;
    EXPECT_TRUE(missing.empty()) << missing.size() << " owned objects lack handlers:" << listed;
}

// A script exists when a source of game/ defines a function of that name whose first argument is the instance.
TEST(ProgramCompleteness, EveryOwnedScriptIsDefinedUnderItsName)
{
    const auto lines = ListLines("owned_scripts.txt");
    EXPECT_GT(lines.size(), 300u) << "the list of owned scripts looks cut short";
    const std::regex& definition = ScriptDefinition();
    std::set<std::string> defined;
    for (const auto& [file, lines] : SourceLines({"game"}, "scr_")) {
        if (file.size() < 4 || file.substr(file.size() - 4) != ".cpp")
            continue;
        for (const std::string& line : lines) {
            std::smatch match;
            if (std::regex_search(line, match, definition))
                defined.insert(match[1].str());
        }
    }
    std::set<std::string> missing;
    for (const auto& words : lines) {
        ASSERT_EQ(words.size(), 1u);
        if (!defined.count(words[0]))
            missing.insert(words[0]);
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " owned scripts are not defined:" << Listed(missing);
}

// The finder itself: a declaration in a header, a call and a comment are not definitions.
TEST(ProgramCompleteness, TheScriptFinderTakesOnlyDefinitions)
{
    const std::vector<std::pair<std::string, bool>> cases = {
        {"void scr_a(GMLObjectInstance* self, GMLObjectInstance* other)\n{", true},
        {"GMLVarHandle scr_a(GMLObjectInstance *self,\n", true},
        {"bool scr_a(GMLObjectInstance* self)", true},
        {"    scr_a(self, other);", false},
        {"// scr_a(GMLObjectInstance* self)", false},
        {"void scr_a_helper(int n)", false},
    };
    for (const auto& [text, found] : cases)
        EXPECT_EQ(std::regex_search(text, ScriptDefinition()), found) << text;
}

// What is still a stub: every call of the stub registry with a routine's name (CallStub("scr_x", ...)), and every
// call of the extension stubs and stand-in built-ins. Only the extension calls that are kept on purpose (they
// print their names, or give a fixed value) may remain.
TEST(ProgramCompleteness, OnlyTheKeptExternalCallsRemainStubs)
{
    const std::set<std::string> kept = {
        "ext_steam_init", "ext_steam_run_callbacks", "ext_vcapture_begin", "ext_vcapture_frame",
        "ext_vcapture_save", "builtin_stub_zero",
    };
    const std::regex stubCall(R"(\bCallStub\(\s*"(\w+)\")");
    const std::regex externalCall(R"(\b((ext_|builtin_stub_)\w+)\s*\()");
    std::map<std::string, std::set<std::string>> callers;
    auto collect = [&](const std::map<std::string, std::vector<std::string>>& files, const std::regex& call) {
        for (const auto& [file, lines] : files) {
            for (const std::string& line : lines) {
                for (std::sregex_iterator it(line.begin(), line.end(), call), end; it != end; ++it)
                    callers[(*it)[1].str()].insert(file);
            }
        }
    };
    collect(SourceLines({"game", "gml", "host"}, "CallStub("), stubCall);
    // The extension stubs themselves live in gml/: only the game's calls of them count.
    collect(SourceLines({"game"}, "ext_"), externalCall);
    collect(SourceLines({"game"}, "builtin_stub_"), externalCall);
    std::set<std::string> unexpected;
    for (const auto& [name, files] : callers) {
        if (!kept.count(name))
            unexpected.insert(name + " (" + *files.begin() + ")");
    }
    EXPECT_TRUE(unexpected.empty()) << "stubs left:" << Listed(unexpected);
}

// The built-ins that run game scripts reach the script's stub only when the game has not installed its hook.
TEST(ProgramCompleteness, TheGameInstallsEveryScriptHookOfTheBuiltIns)
{
    const GMLGameScriptHooks before = GameScriptHooks();
    InstallGameScriptHooks();
    const GMLGameScriptHooks& hooks = GameScriptHooks();
    EXPECT_NE(hooks.loadSaveData, nullptr);
    EXPECT_NE(hooks.resetLevelStats, nullptr);
    EXPECT_NE(hooks.pauseLevel, nullptr);
    EXPECT_NE(hooks.sightPointCheck, nullptr);
    GameScriptHooks() = before;
}

} // namespace
} // namespace programcompletenesstest
