#include "host/shell/app/ScriptReports.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/base/PTTYCallback.h"
#include "engine/framework/PApplicationScript.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/objects/GMLObject.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "host/shell/app/Application.h"

namespace {

using Quelm::PFramework::PApplication;

// A report that cannot report fails the run, as WaitRoom does: a check of the script's would otherwise go on past
// a line that says nothing. Returns the failure, with why.
Quelm::PResult cannotReport(const std::string& why)
{
    Quelm::PFramework::PApplicationScript::setFailureReason(why.c_str());
    return Quelm::PRESULT_NOT_FOUND;
}

// The game's values (the globals, the object types, their instances, the room) are the loading thread's until it
// hands them over, with the end of loading: a report runs frames until then, as WaitRoom does for its room, and
// only then reads them. Fails when loading has not ended within kWaitRoomFrames frames; a failed frame (a quit) is
// passed on.
Quelm::PResult waitForLoading(PApplication& application)
{
    for (int frame = 0; frame < kWaitRoomFrames; ++frame) {
        if (GetApplication().IsLoadingDone())
            return Quelm::PRESULT_OK;
        if (const Quelm::PResult result = application.scriptedFrame())
            return result;
    }
    if (GetApplication().IsLoadingDone())
        return Quelm::PRESULT_OK;
    return cannotReport("loading has not ended within " + std::to_string(kWaitRoomFrames) + " frames");
}

// The argument's whole text as an index below limit; false when it is not a number alone or not below it.
bool readIndex(const char* argument, int32_t limit, int32_t& index)
{
    char* end = nullptr;
    const long value = std::strtol(argument, &end, 10);
    if (end == argument || *end != '\0' || value < 0 || value >= limit)
        return false;
    index = int32_t(value);
    return true;
}

// The object type of the argument's index once loading has handed it over, in object; the failure otherwise.
Quelm::PResult loadedObject(PApplication& application, const char* argument, int32_t& index,
                            gml::GMLObject*& object)
{
    object = nullptr;
    if (!readIndex(argument, gml::kObjectTypeCount, index))
        return cannotReport("its object is not an index from 0 to " + std::to_string(gml::kObjectTypeCount - 1));
    if (const Quelm::PResult result = waitForLoading(application))
        return result;
    object = gml::g_objects[index];
    if (!object)
        return cannotReport("object " + std::to_string(index) + " has no type");
    return Quelm::PRESULT_OK;
}

Quelm::PResult globalCommand(PApplication& application, const char* argument)
{
    constexpr int32_t kGlobals = gml::GMLGlobalTable::kSize;
    int32_t index = 0;
    if (!readIndex(argument, kGlobals, index))
        return cannotReport("its global is not an index from 0 to " + std::to_string(kGlobals - 1));
    if (const Quelm::PResult result = waitForLoading(application))
        return result;
    const gml::GMLVarHandle* value = gml::g_globalTable.Get(index);
    if (!value)
        return cannotReport("the globals are gone");
    Quelm::ttyPrintf(Quelm::PTTY_INFO, "Global %d = %.17g\n", index, value->ToReal());
    return Quelm::PRESULT_OK;
}

Quelm::PResult instancesCommand(PApplication& application, const char* argument)
{
    int32_t index = 0;
    gml::GMLObject* object = nullptr;
    if (const Quelm::PResult result = loadedObject(application, argument, index, object))
        return result;
    Quelm::ttyPrintf(Quelm::PTTY_INFO, "Instances %d = %d\n", index, gml::instance_number(object));
    return Quelm::PRESULT_OK;
}

Quelm::PResult positionsCommand(PApplication& application, const char* argument)
{
    int32_t index = 0;
    gml::GMLObject* object = nullptr;
    if (const Quelm::PResult result = loadedObject(application, argument, index, object))
        return result;
    std::string line = "Positions " + std::to_string(index) + " =";
    gml::With(gml::GMLVarHandle(object), [&line](gml::GMLObjectInstance* instance) {
        char place[64];
        std::snprintf(place, sizeof place, " %.6g,%.6g", instance->GetVariable(gml::kSlot_x)->ToReal(),
                      instance->GetVariable(gml::kSlot_y)->ToReal());
        line += place;
    });
    Quelm::ttyPrintf(Quelm::PTTY_INFO, "%s\n", line.c_str());
    return Quelm::PRESULT_OK;
}

Quelm::PResult createdCommand(PApplication& application, const char*)
{
    if (const Quelm::PResult result = waitForLoading(application))
        return result;
    std::string line = "Created =";
    for (int32_t index = 0; index < gml::kObjectTypeCount; ++index)
        if (gml::g_objects[index] && gml::g_objects[index]->GetCreatedCount() > 0)
            line += " " + std::to_string(index);
    Quelm::ttyPrintf(Quelm::PTTY_INFO, "%s\n", line.c_str());
    return Quelm::PRESULT_OK;
}

// WaitRoom's argument, "room" or "room,frames", into the room and the frames it waits at most; false, with why,
// when either is not a number above 0.
bool readWaitRoom(const char* argument, int32_t& room, int32_t& frames, std::string& why)
{
    using Quelm::PFramework::PApplicationScript;
    const char* text = argument;
    if (PApplicationScript::readInt32(text, room) != PApplicationScript::PNumber::Read || room <= 0 ||
        (*text != '\0' && *text != ',')) {
        why = "its room is not an index above 0";
        return false;
    }
    frames = kWaitRoomFrames;
    if (*text != ',')
        return true;
    ++text;
    if (PApplicationScript::readInt32(text, frames) != PApplicationScript::PNumber::Read || frames <= 0 ||
        *text != '\0') {
        why = "its count of frames is not a number above 0";
        return false;
    }
    return true;
}

Quelm::PResult waitRoomCommand(PApplication& application, const char* argument)
{
    using Quelm::PFramework::PApplicationScript;
    int32_t index = 0;
    int32_t frames = 0;
    std::string why;
    if (!readWaitRoom(argument, index, frames, why)) {
        PApplicationScript::setFailureReason(why.c_str());
        return Quelm::PRESULT_INVALID_ARGUMENT;
    }
    for (int32_t frame = 0;; ++frame) {
        // The room global is the loading thread's until loading has ended.
        if (GetApplication().IsLoadingDone() && gml::room.ToInt() == index) {
            Quelm::ttyPrintf(Quelm::PTTY_INFO, "Room %d entered\n", index);
            return Quelm::PRESULT_OK;
        }
        if (frame == frames)
            break;
        if (const Quelm::PResult result = application.scriptedFrame())
            return result;
    }
    // What follows in the script was meant for that room: the run cannot go on as written.
    why = "room " + std::to_string(index) + " not entered within " + std::to_string(frames) + " frames";
    PApplicationScript::setFailureReason(why.c_str());
    return Quelm::PRESULT_NOT_FOUND;
}

} // namespace

void AddScriptReports(Quelm::PFramework::PApplicationScript& script)
{
    script.addCommand(globalCommand, "Global");
    script.addCommand(instancesCommand, "Instances");
    script.addCommand(positionsCommand, "Positions");
    script.addCommand(createdCommand, "Created");
    script.addCommand(waitRoomCommand, "WaitRoom");
}
