#include <atomic>
#include <locale>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include <zelk/zelkbasis/FeldFormatString.h>

#include "core/Pattern.h"
#include "formats/Pruefung.h"

namespace zelk::zelkbasis {

/// A pattern that is compiled when it is first matched, as most fields of a form are never filled
/// in, and again for each global locale that the host sets: its classes and letter case are those
/// of the global locale at each check. Every compiled form stays until the last copy of the format
/// is destroyed, so that checks read them without a lock and without writing to memory that other
/// threads read, while another check compiles.
class FeldFormatString::Muster {
public:
    explicit Muster(std::string text) : text_(std::move(text)) {}
    Muster(Muster const&) = delete;
    Muster& operator=(Muster const&) = delete;
    ~Muster() { delete newest_.load(std::memory_order_relaxed); }

    [[nodiscard]] std::string const& text() const { return text_; }

    [[nodiscard]] bool matches(std::string_view wert) {
        std::locale const global;
        auto const* form = find(global, newest_.load(std::memory_order_acquire));
        if (!form) form = compile(global);
        return form ? form->pattern.matches(wert)
                    : Pattern(text_, Pattern::Case::Sensitive, global).matches(wert);
    }

private:
    struct Form {
        std::locale locale;
        Pattern pattern;
        std::unique_ptr<Form const> older;
    };

    /// A host sets few global locales; past so many, each check compiles the pattern for itself,
    /// so that a host that keeps making new ones cannot fill the memory.
    static constexpr int kMostForms = 8;

    static Form const* find(std::locale const& locale, Form const* form) {
        while (form && !(form->locale == locale)) form = form->older.get();
        return form;
    }

    /// The form for the locale, or null when the format has as many as it keeps.
    Form const* compile(std::locale const& locale) {
        std::scoped_lock const lock(mutex_);
        auto const* newest = newest_.load(std::memory_order_relaxed);
        if (auto const* made = find(locale, newest)) return made;
        if (forms_ == kMostForms) return nullptr;
        Pattern pattern(text_, Pattern::Case::Sensitive, locale);
        auto const* form =
            new Form{locale, std::move(pattern), std::unique_ptr<Form const>(newest)};
        ++forms_;
        newest_.store(form, std::memory_order_release);
        return form;
    }

    std::string text_;
    std::mutex mutex_;
    int forms_ = 0;
    /// Owns the newest form, which owns the older ones.
    std::atomic<Form const*> newest_ = nullptr;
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
    } else if (!muster.empty() && !format.muster_->matches(wert)) {
        melde(format.get() == 'O' ? problem::kMusterVerfehltBeiO : problem::kMusterVerfehlt);
    }
    return ergebnis();
}

}  // namespace zelk::zelkbasis
