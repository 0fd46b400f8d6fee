#include "tests/support/KitFrameHost.h"

#include "host/shell/data/GMKDataManager.h"
#include "host/shell/app/GameFrame.h"

namespace kit {

KitFrameHost::KitFrameHost() { Letterbox::Compute(1280, 720, m_letterbox); }

bool KitFrameHost::IsViewVisible(int32_t roomIndex, int32_t view) const
{
    const RoomRecord* room = m_data && roomIndex >= 0 ? m_data->GetRoom(roomIndex) : nullptr;
    return room && view >= 0 && view < GameFrame::kViewCount && room->header.views[view].visible != 0;
}

} // namespace kit
