#pragma once

#include <cstdint>
#include <string>

#include <zelk/Unterfallart.h>
#include <zelk/Veranlagungszeitraum.h>
#include <zelk/basis/export.h>

namespace zelk::common {

/// One form of a sub-case and tax period. Forms compare by their sort ids and by nothing else.
class ZELKBASIS_EXPORT Formular {
public:
    /// No form: the answer of a lookup that found nothing.
    Formular() = default;
    Formular(Veranlagungszeitraum vz, Unterfallart ufa, std::string vordruckName,
             std::uint32_t sortId, std::uint32_t maxLfNrVordruck, std::uint32_t maxUsb);
    Formular(Formular const&) = default;
    Formular(Formular&&) = default;
    Formular& operator=(Formular const&) = default;
    Formular& operator=(Formular&&) = default;
    virtual ~Formular();

    virtual bool operator>(Formular const& other) const { return sortId_ > other.sortId_; }
    virtual bool operator<(Formular const& other) const { return sortId_ < other.sortId_; }
    virtual bool operator==(Formular const& other) const { return sortId_ == other.sortId_; }

    [[nodiscard]] bool isEmpty() const { return empty_; }
    [[nodiscard]] Veranlagungszeitraum const& getVeranlagungszeitraum() const { return vz_; }
    [[nodiscard]] std::int32_t getJahr() const { return vz_.jahr; }
    [[nodiscard]] Unterfallart const& getUnterfallArt() const { return ufa_; }
    [[nodiscard]] std::string getVordruckName() const { return vordruckName_; }
    [[nodiscard]] std::uint32_t getSortId() const { return sortId_; }
    /// The highest running form number that a field key of this form may carry.
    [[nodiscard]] std::uint32_t const& getMaxLfNrVordruck() const { return maxLfNrVordruck_; }
    /// The highest sub-area; 0 when the form has none.
    [[nodiscard]] std::uint32_t const& getMaxUsb() const { return maxUsb_; }

    void setVeranlagungszeitraum(Veranlagungszeitraum const& vz) { vz_ = vz; }
    void setUnterfallArt(Unterfallart const& ufa) { ufa_ = ufa; }
    void setVordruckName(std::string const& vordruckName) { vordruckName_ = vordruckName; }

private:
    Veranlagungszeitraum vz_;
    Unterfallart ufa_;
    std::string vordruckName_;
    std::uint32_t sortId_ = 0;
    std::uint32_t maxLfNrVordruck_ = 1;
    std::uint32_t maxUsb_ = 0;
    bool empty_ = true;
};

}  // namespace zelk::common
