/*
 * Turns a language number into its name by table lookup, with entry 0 as the fallback.
 */
#include "host/shell/data/LanguageName.h"

namespace {

constexpr const char* kLanguageNames[] = {"English", "French", "Brazilian", "Spanish", "Russian", "German", "Polish"};

} // namespace

const char* GetLanguageName(int32_t language)
{
    return language >= 1 && language <= 6 ? kLanguageNames[language] : kLanguageNames[0];
}
