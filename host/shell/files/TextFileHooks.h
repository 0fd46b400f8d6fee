#pragma once

class TextFileSlots;

// Points the file built-ins' hooks at the text-file slots and their store (null clears them). The slots must
// outlive the hooks' use.
void InstallTextFileHooks(TextFileSlots* slots);
