/*
 * Writes settings as a fixed binary record or as key=value text behind a form byte.
 * WriteConfigText builds the body for a form and leaves the prefix to WriteConfigTextBody, which
 * also takes malformed bodies.
 */
#include "tools/data/ConfigWriter.h"

#include "tools/data/DataBytes.h"

std::vector<uint8_t> WriteConfigBinary(const ConfigValues& values)
{
    DataBytes out;
    // Four bytes here and six ints make the 28; vsync, triggerswap and joystick are not stored in
    // this form.
    out.Zeros(4); // the form byte 0 and three ignored bytes
    out.Int(values.width);
    out.Int(values.height);
    out.Int(values.windowed);
    out.Int(values.language);
    out.Int(values.alienware);
    out.Int(values.rumble);
    return out.Take();
}

std::vector<uint8_t> WriteConfigText(char form, const ConfigValues& values)
{
    auto line = [](const char* key, int32_t value) { return std::string(key) + "=" + std::to_string(value); };
    std::string body = line("width", values.width) + "\r\n" + line("height", values.height) + "\r\n" +
                       line("windowed", values.windowed) + "\r\n" + line("language", values.language) + "\r\n" +
                       line("alienware", values.alienware) + "\r\n" + line("rumble", values.rumble);
    // Forms '1' and '2' end in a bare LF, while any other form ends without a line break.
    if (form == '1')
        body += "\n";
    else if (form == '2')
        body += "\r\n" + line("vsync", values.vsync) + "\n";
    else
        body += "\r\n" + line("vsync", values.vsync) + "\r\n" + line("triggerswap", values.triggerswap) + "\r\n" +
                line("joystick", values.joystick);
    return WriteConfigTextBody(form, body);
}

std::vector<uint8_t> WriteConfigTextBody(char form, const std::string& body)
{
    DataBytes out;
    // The form must become a string first, since adding a char to a literal would only move the
    // pointer.
    out.Raw(std::string(1, form) + "\r\n" + body);
    return out.Take();
}
