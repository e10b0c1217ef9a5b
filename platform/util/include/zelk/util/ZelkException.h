#pragma once

#include <exception>
#include <memory>
#include <string>

#include <zelk/util/export.h>
#include <zelk/util/fehlercode.h>

namespace zelk::exception {

/// The root of the library's exceptions: a code and a German message in ISO-8859-15.
class ZELKUTIL_EXPORT ZelkException : public std::exception {
public:
    ZelkException(zelk_fehlercode code, std::string const& message);
    ZelkException(zelk_fehlercode code, char const* message);
    /// A general failure.
    explicit ZelkException(char const* message);
    ZelkException(ZelkException const&) = default;
    ZelkException& operator=(ZelkException const&) = default;
    ~ZelkException() override;

    [[nodiscard]] zelk_fehlercode getErrorcode() const noexcept { return code_; }
    [[nodiscard]] std::string const& getMessage() const noexcept { return *message_; }
    [[nodiscard]] char const* what() const noexcept override;

private:
    zelk_fehlercode code_;
    std::shared_ptr<std::string const> message_;  // shared, so that a copy cannot throw
};

}  // namespace zelk::exception
