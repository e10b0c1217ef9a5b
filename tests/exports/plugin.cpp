// Loaded as a plug-in is, with its own hidden copies of whatever type information it can make
// itself. Each function answers whether it recognised what a library made.

#include <memory>
#include <stdexcept>

#include <boost/xpressive/regex_error.hpp>

#include <zelk/zelk.h>

namespace {

using namespace zelk;
using namespace zelk::zelkbasis;

// Error has to be the thrown type or a base of it, and the handler matches only if both sides
// agree on the type's identity. Whatever else is thrown ends as false, so no exception of the
// action reaches the caller.
template <typename Error>
bool catches(auto const& action) try {
    action();
    return false;
} catch (Error const&) {
    return true;
} catch (...) {
    return false;
}

void matchMalformedPattern() {
    FeldFormatString const format(9, "(a", 'H');
    std::unique_ptr<FeldFormatValidator>(format.getValidator())->pruefeFormat("a", "2011");
}

}  // namespace

extern "C" {
#pragma GCC visibility push(default)

// Unmangled and visible, so that getSymbol finds it by this name.
bool catchesTheErrorOfThePatternEngine() {
    // One thrown type, caught by its own name and through both of its bases; each call provokes
    // the error afresh.
    return catches<boost::xpressive::regex_error>(matchMalformedPattern) &&
           catches<boost::exception>(matchMalformedPattern) &&
           catches<std::runtime_error>(matchMalformedPattern);
}

bool catchesTheLibrariesExceptions() {
    return catches<exception::ZelkException>([] { SharedLib("/"); }) &&
           catches<InvalidXPathSyntaxException>(
               [] { common::XPathMapper().addMapping("?", "F"); }) &&
           catches<exception::InvalidFormatException>(
               [] { common::QTID::encodeQTID("", "eh", 1, nullptr); });
}

bool castsTheLibrariesObjects() {
    using service::ZElKServiceFactory;
    std::unique_ptr<data::ZElKSteuerFallBase> const fall(
        data::ZElKSteuerFallFactory::getFactory()->createSteuerFall(data::STEUERFALL_ERKLAERUNG));
    auto* const dienst = ZElKServiceFactory::getService(service::ZELK_SERVICE_FINANZAMTSDATEN);
    // The last cast has to fail: it shows that the casts tell services apart instead of accepting
    // whichever pointer they are given.
    return dynamic_cast<data::ZElKErklSteuerFall*>(fall.get()) != nullptr &&
           dynamic_cast<service::FinanzamtsDatenService*>(dienst) != nullptr &&
           dynamic_cast<service::ZElKMasterDatenService*>(dienst) == nullptr;
}

#pragma GCC visibility pop
}
