// The application's input queries, over its input mapper.

#include "engine/framework/PApplication.h"

namespace Quelm::PFramework {

bool PApplication::isKeyDown(int32_t code, uint32_t keyboardSlot) const
{
    return m_inputMapper.isKeyDown(code, keyboardSlot);
}

bool PApplication::isPadButtonDown(int32_t code, uint32_t padSlot) const
{
    return m_inputMapper.isPadButtonDown(code, padSlot);
}

} // namespace Quelm::PFramework
