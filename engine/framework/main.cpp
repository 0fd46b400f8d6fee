// Program entry of TarvockGL.

#include "engine/core/PStaticRegistrations.h"
#include "engine/core/PTTYCallback.h"
#include "engine/core/PUtf8.h"
#include "engine/framework/PInputSemanticRegistration.h"

using namespace Quelm;

int main(int argc, char** argv)
{
    // The engine's registrations come first, in their fixed order.
    PFramework::installInputSemanticRegistration();
    runStaticRegistrations();
    const char* program = argc > 0 && argv[0] ? argv[0] : "TarvockGL";
    if (const char* separator = findLastPathSeparator(program))
        program = separator + 1;
    ttyPrintf(PTTY_INFO, "Usage: %s -resolution=<resolution> -msaa=<msaa> -vsync<vsync> -host=<host> -script=<C:\\script.txt>\n", program);
    ttyPrintf(PTTY_INFO, "-? -help\n");
    ttyPrintf(PTTY_INFO, "\n");
    return 0;
}
