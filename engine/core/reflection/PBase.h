#pragma once

namespace Quelm {

// Empty root of every reflected class. Reflection passes objects around as pointers to this part; each class
// descriptor records where it lies within its class.
class PBase {};

} // namespace Quelm
