#include <locale>
#include <mutex>
#include <optional>
#include <utility>

#include <zelk/zelkbasis/FeldFormatString.h>

#include "core/Pattern.h"
#include "formats/Pruefung.h"

namespace zelk::zelkbasis {

/// A pattern that is compiled when it is first matched, as most fields of a form are never filled
/// in, and again when the host's global locale has changed since: its classes and letter case are
/// those of the global locale at each check.
class FeldFormatString::Muster {
public:
    explicit Muster(std::string text) : text_(std::move(text)) {}

    [[nodiscard]] std::string const& text() const { return text_; }

    /// A copy shares the compiled form, so it stays valid while another check compiles anew.
    [[nodiscard]] Pattern pattern() {
        std::locale const global;
        std::scoped_lock const lock(mutex_);
        if (!pattern_ || !(locale_ == global)) {
            pattern_.emplace(text_, Pattern::Case::Sensitive, global);
            locale_ = global;
        }
        return *pattern_;
    }

private:
    std::string text_;
    std::mutex mutex_;
    std::locale locale_;
    std::optional<Pattern> pattern_;
};

FeldFormatString::FeldFormatString(std::int32_t maxLaenge, std::string muster,
                                   char formatkennzeichen)
    : FeldFormat(FeldFormatID_String, formatkennzeichen),
      maxLaenge_(maxLaenge),
      muster_(std::make_shared<Muster>(std::move(muster))) {}

FeldFormatValidator* FeldFormatString::getValidator() const {
    return new FeldFormatValidatorString(this);
}

FeldFormat* FeldFormatString::clone() const {
    return new FeldFormatString(*this);
}

std::string const& FeldFormatString::getMuster() const {
    return muster_->text();
}

ValidierungsErgebnis FeldFormatValidatorString::pruefeFormat(std::string const& wert,
                                                             std::string const& /*jahr*/) {
    auto const& format = beginnePruefung<FeldFormatString>(feldFormat(), "String");
    std::string_view const muster = format.getMuster();
    if (muster == "X") {
        if (wert != muster) melde(problem::kNichtX);
    } else if (!muster.empty() && !format.muster_->pattern().matches(wert)) {
        melde(format.get() == 'O' ? problem::kMusterVerfehltBeiO : problem::kMusterVerfehlt);
    }
    return ergebnis();
}

}  // namespace zelk::zelkbasis
