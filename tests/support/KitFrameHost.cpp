/*
 * Answers the game frame from a screen, a camera and room data that a test may leave out. Without
 * them it gives an empty image binding, no camera and no visible view.
 */
#include "tests/support/KitFrameHost.h"

#include "engine/core/objects/PCameraOrthographic.h"
#include "host/shell/data/GMKDataManager.h"
#include "host/shell/app/GameFrame.h"
#include "tests/support/KitScreen.h"

namespace kit {

KitFrameHost::KitFrameHost() { Letterbox::Compute(1280, 720, m_letterbox); }

const Quelm::PRendering::PRenderTargetBinding* KitFrameHost::GetImageBinding() const
{
    return m_screen ? m_screen->GetImageBinding() : &m_image;
}

void KitFrameHost::UpdateGameCameraMatrices()
{
    if (m_camera)
        m_camera->updateMatrices();
}

Quelm::PCamera* KitFrameHost::GetGameCameraForFrame() { return m_camera; }

void KitFrameHost::SetPassType(const char* name)
{
    if (m_screen)
        m_screen->SetPassType(name);
}

bool KitFrameHost::IsViewVisible(int32_t roomIndex, int32_t view) const
{
    // Missing data, a negative index or an absent room all answer false, and the view number is
    // checked before it indexes the room's views.
    const RoomRecord* room = m_data && roomIndex >= 0 ? m_data->GetRoom(roomIndex) : nullptr;
    return room && view >= 0 && view < GameFrame::kViewCount && room->header.views[view].visible != 0;
}

} // namespace kit
