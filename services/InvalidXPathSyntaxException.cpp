/*
 * Joins text and value into one message when constructed, so what() builds nothing and its pointer
 * lasts as long as the exception.
 */
#include <zelk/InvalidXPathSyntaxException.h>

InvalidXPathSyntaxException::InvalidXPathSyntaxException(std::string const& wert,
                                                         std::string const& text)
    : wert_(wert), message_(text + " (Wert: " + wert + ")") {}

InvalidXPathSyntaxException::~InvalidXPathSyntaxException() = default;

char const* InvalidXPathSyntaxException::what() const noexcept {
    return message_.c_str();
}
