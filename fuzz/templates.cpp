// Input: the name of a print template's file, its content.

#include <algorithm>
#include <filesystem>

#include "fuzz/Fuzz.h"
#include "services/ZElKPrintXMLServiceImpl.h"
#include "tests/support/Sandbox.h"

namespace zelk::fuzz {
namespace {

constexpr std::size_t kHeaderSize = 1024;
// With ".xml" a name has at most 204 bytes, below the 255 that common file systems allow.
constexpr std::size_t kMaxNameSize = 200;

/// The last value of an attribute whose quotes both lie in the header.
std::string attribute(std::string const& content, std::string const& name) {
    // The way through c_str() ends the header at its first NUL, if there is one.
    std::string const header = content.substr(0, kHeaderSize).c_str();
    auto const opening = name + "=\"";
    // Cutting before the last quote ensures that the opening found has a closing quote behind it.
    // In a="1" a="2 the last quote opens the second value, so the search falls back to the first
    // and gives 1.
    auto const start = header.substr(0, header.rfind('"')).rfind(opening);
    if (start == std::string::npos) return {};
    auto const rest = header.substr(start + opening.size());
    return rest.substr(0, rest.find('"'));
}

void check(ZElKPrintXMLService const& service, std::string const& name,
           std::string const& content) {
    auto const vorlagen = service.getDruckVorlagen(nullptr, nullptr);
    require(vorlagen.size() == 1, "a file with a whole header is listed");
    auto const& vorlage = vorlagen.front();
    require(vorlage.getDateiname() == name, "a template keeps its name");
    require(vorlage.getProduktVersion() == ZElKVersion(attribute(content, "produktversion")) &&
                vorlage.getDateiVersion() == ZElKVersion(attribute(content, "dateiversion")) &&
                vorlage.getLabelInfo() == attribute(content, "zk-label") &&
                vorlage.getBranchInfo() == attribute(content, "zk-branch"),
            "a template is described by its header");

    auto const& ufa = vorlage.getUnterfallart();
    auto const& vz = vorlage.getVeranlagungszeitraum();
    require(service.getDruckVorlagen(&ufa, nullptr).size() == 1, "its sub-case selects it");
    // The period can only narrow the single match, so none is accepted as well.
    require(service.getDruckVorlagen(&ufa, &vz).size() <= 1, "a period selects no more");
    std::string xml;
    // Success must deliver the whole content, blanks in front included; failure must leave the
    // text empty.
    require(service.getPrintXML(ufa, vz, xml) ? xml == content : xml.empty(),
            "a template is read whole or not at all");
}

}  // namespace

void run(Input input) {
    static test::TempHome const home;
    watchLog();

    auto name = input.text().substr(0, kMaxNameSize) + ".xml";
    // A slash would lead into another folder and a NUL would end the path early. The ending has
    // neither, so it survives and the name is never empty.
    std::erase_if(name, [](char c) { return c == '/' || c == '\0'; });
    // Blanks in front put the end of a short input at the end of the header.
    auto const content = zelkutil::formatLeft(input.rest(), kHeaderSize, ' ');
    auto const file = home.write("printxml/" + name, content);
    check(ZElKPrintXMLServiceImpl(), name, content);
    // The folder is shared by all runs, and a file left under another name would make the next
    // listing hold two templates.
    std::filesystem::remove(file);
}

}  // namespace zelk::fuzz
