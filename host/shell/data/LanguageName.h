#pragma once

#include <cstdint>

// The interface language's name by its number in the settings: 1 "French", 2 "Brazilian", 3 "Spanish",
// 4 "Russian", 5 "German", 6 "Polish", any other "English".
const char* GetLanguageName(int32_t language);
