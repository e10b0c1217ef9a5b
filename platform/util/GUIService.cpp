/*
 * Shows progress as a single line on standard error and hands out the display in force. That
 * display is one atomic pointer, which starts at the built-in terminal one and can be swapped at
 * run time.
 */
#include <algorithm>
#include <cstdio>
#include <string>

#include <unistd.h>

#include <fmt/core.h>

#include <zelk/util/GUIService.h>
#include <zelk/util/Latin9.h>
#include <zelk/util/Text.h>

#include "platform/util/Immortal.h"

namespace {

using namespace zelk::zelkutil;

/// Redraws one line of the terminal.
class TerminalDisplay final : public GUIService {
public:
    void initDialog(Texte const& texte, std::int16_t position, std::int16_t count) override {
        updateDialog(texte, position, count);
    }

    void updateDialog(Texte const& texte, std::int16_t position, std::int16_t count) override {
        auto line = fmt::format("[{}/{}]", position, count);
        for (auto const text : texte) {
            if (auto const kern = trimmed(text); !kern.empty()) line.append(" ").append(kern);
        }
        // A line break or escape character in a text would break the redrawing of one line.
        std::ranges::replace_if(line, isControl, ' ');
        // The cut comes before the conversion, while a character is one byte; afterwards it could
        // split a UTF-8 sequence.
        draw(latin9ToUtf8(line.substr(0, kColumns)));
    }

    void closeDialog() override { draw(""); }

private:
    static constexpr std::size_t kColumns = 79;
    static constexpr char const* kClearLine = "\r\033[K";

    void draw(std::string const& line) const {
        if (isDialogEnabled() && isatty(STDERR_FILENO) != 0) {
            std::fputs((kClearLine + line).c_str(), stderr);
        }
    }
};

std::atomic<GUIService*>& currentDisplay() {
    static std::atomic<GUIService*> display = &immortal<TerminalDisplay>();
    return display;
}

}  // namespace

GUIService::~GUIService() = default;

Service* UtilServiceFactory::getService(int kind) {
    return kind == kGUIService ? currentDisplay().load() : nullptr;
}

GUIService* UtilServiceFactory::setGUIService(GUIService* display) {
    // The previous display is returned, not deleted, so the caller can put it back.
    return currentDisplay().exchange(display);
}
