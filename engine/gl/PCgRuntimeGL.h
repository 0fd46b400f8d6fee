#pragma once

#include <cstdint>

#include "engine/core/base/PResult.h"
#include "engine/gl/PCgProfileOption.h"
#include "platform/CgRuntime.h"

namespace Quelm::PRendering {

class PRenderInterface;
class PShaderSource;
class PShaderParameterCaptureBufferStream;
struct PDrawContext;

// The engine's side of the shader runtime: compiler arguments per profile, building a program from a source,
// the error queue, and feeding vertex streams to program parameters.

// Program kinds.
constexpr uint32_t kCgProgramVertex = 1;
constexpr uint32_t kCgProgramFragment = 2;

// Appends the node to the profile's list unless it is there; 19 for a profile outside the table.
PResult addProfileOption(uint32_t profile, PCgProfileOption* option);
// 5 for a profile outside the table; else 4 defines + the enabled nodes + the closing null, and one more for
// "-profileopts" when an enabled node is a profile option.
uint32_t countProfileArguments(uint32_t profile);
// Profile options from the front (after "-profileopts"), plain ones from the back in reverse list order, then the
// four depth-texture defines and null. 17 for count 4 or less, or when the nodes do not fit.
PResult buildProfileArguments(uint32_t profile, const char** arguments, uint32_t count);
// The engine's own option ("MaxLocalParams=256" for the latest vertex profile), once; later calls do nothing.
void registerDefaultProfileOptions();
// Back to no options at all (tests).
void clearProfileOptions();

// Compiles the description's source for its profile (the kind's default for the unknown one) with the profile's
// arguments followed by the source's own. 1 without source text, 7 for the unknown profile of another kind,
// 13 when the argument list cannot be allocated; *out is null when the runtime refused.
PResult createCgProgram(const PShaderSource& description, Platform::Cg::CGcontext context,
                        Platform::Cg::CGprogram* out, uint32_t kind, void* effect);

// Drains the runtime's errors, keeping the last as the device's last shader error; true when there was none.
bool takeCgError();

// Feeds a stream record to a vertex-input parameter: a per-instance stream becomes a node the instanced draws
// step through (its buffer mapped once for all nodes that share it), a per-vertex one an attribute array.
void bindStreamParameter(PRenderInterface& device, Platform::Cg::CGparameter parameter,
                         const PShaderParameterCaptureBufferStream& record);
// Takes the parameter's nodes back (unmapping the buffers they mapped), or turns its attribute array off.
void disableStreamParameter(PRenderInterface& device, Platform::Cg::CGparameter parameter);

// Unbinds and disables the bound programs' profiles and clears the context's pass and bindings. 0.
PResult unbindPrograms(PDrawContext& context);

} // namespace Quelm::PRendering
