/*
 * Sorts a component by its name into mandatory, library or other, and orders components by that
 * kind and then by name. The kind must therefore be set before a component goes into a set with
 * this order.
 */
#include <tuple>

#include <zelk/util/Text.h>
#include <zelk/versionen.h>

#include "core/Pattern.h"
#include "diagnostics/inventar.h"
#include "platform/util/Immortal.h"

namespace {

using zelk::Pattern;
using zelk::zelkutil::compareIgnoreCase;
using zelk::zelkutil::immortal;

struct Muster {
    // The backslash escapes the first character of the ending. With ".so" as the ending,
    // "libabc-1.2.so.3" gives the groups "libabc" and ".so", and so the name "libabc.so".
    Pattern bibliothek{fmt::format(R"((lib\w+).*(\{}).*)", zelk::kBibliotheksEndung),
                       Pattern::Case::Ignored};
};

}  // namespace

void SharedLibVersioninfoType::setName(std::string const& text) {
    // Tested first, so that a mandatory name that also looks like a library keeps its full text.
    if (compareIgnoreCase(text, *getListOfZelkMandatory()) == 0) {
        name = text;
        kind = Mandatory;
    } else if (auto const gruppen = immortal<Muster>().bibliothek.match(text)) {
        name = fmt::format("{}{}", gruppen->at(1), gruppen->at(2));
        kind = Library;
    } else {
        name = text;
        kind = Other;
    }
}

bool SharedLibsComparisonFunctor::operator()(SharedLibVersioninfoType const& a,
                                             SharedLibVersioninfoType const& b) const {
    return std::forward_as_tuple(a.kind, a.name) < std::forward_as_tuple(b.kind, b.name);
}
