// Program entry of TarvockGL: everything happens in the framework's entry, on the current application.

#include "engine/framework/PProgramEntry.h"

int main(int argc, char** argv) { return Quelm::PFramework::runProgramEntry(argc, argv); }
