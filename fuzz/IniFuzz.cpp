// The INI reader: parsing any bytes, reading every key as each type, and
// writing back what was read.
#include "FuzzSupport.h"
#include "storage/IniFile.h"

using namespace murvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    (void)ParseIniInteger(text);

    IniFile ini;
    ini.Parse(text);
    for (const std::string& section : ini.Sections()) {
        for (const std::string& key : ini.Keys(section)) {
            (void)ini.ReadString(section, key, "");
            (void)ini.ReadInteger(section, key, 0);
            (void)ini.ReadBool(section, key, false);
            (void)ini.ReadColour(section, key, 0);
        }
        (void)ini.ReadList(section);
    }

    // What the writer makes of the parsed file must read back as itself.
    const std::string once = ini.ToBytes();
    IniFile again;
    again.Parse(once);
    if (again.ToBytes() != once) fuzz::Fail("INI bytes change on a second read and write");

    // The lists handed out one by one, as the record data reader takes them.
    std::string clean;
    IniFile listed;
    listed.ParseHandingOutLists(RepairFileText(text, clean).Any() ? std::string_view(clean) : text,
                                {"3x3", "2x2"}, [](std::size_t, std::size_t, std::string_view) {});
    (void)listed.ToBytes();
    IniFile without;
    without.ParseWithout(text, {"3x3"});
    (void)without.ToBytes();
    return 0;
}
