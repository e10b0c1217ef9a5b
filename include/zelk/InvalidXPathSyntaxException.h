#pragma once

#include <exception>
#include <string>

#include <zelk/basis/export.h>

/// An XPath template, an expression or a field name is malformed, or does not fit a mapping.
class ZELKBASIS_EXPORT InvalidXPathSyntaxException : public std::exception {
public:
    /// The message is the text, followed by the offending value in parentheses.
    InvalidXPathSyntaxException(std::string const& wert, std::string const& text);
    InvalidXPathSyntaxException(InvalidXPathSyntaxException const&) = default;
    InvalidXPathSyntaxException& operator=(InvalidXPathSyntaxException const&) = default;
    ~InvalidXPathSyntaxException() override;

    [[nodiscard]] std::string const& getWert() const noexcept { return wert_; }
    [[nodiscard]] char const* what() const noexcept override;

private:
    std::string wert_;
    std::string message_;
};
