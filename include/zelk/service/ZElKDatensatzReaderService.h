#pragma once

#include <cstdint>
#include <string>

#include <zelk/Unterfallart.h>
#include <zelk/Veranlagungszeitraum.h>
#include <zelk/basis/export.h>
#include <zelk/plugin/DatensatzReaderService.h>
#include <zelk/service/Geliehen.h>

namespace zelk::service {

/// The data-record reader of the plug-in for one sub-case and tax period. Calls, answers and
/// exceptions pass unchanged. An object serves one thread at a time.
class ZELKBASIS_EXPORT ZElKDatensatzReaderService : public DatensatzReaderService {
public:
    /// @return null when no plug-in offers a reader; otherwise the caller deletes it.
    [[nodiscard]] static ZElKDatensatzReaderService* create(Unterfallart const& ufa,
                                                            Veranlagungszeitraum const& vz);

    /// @throws exception::ZelkException when the extension hands out no reader.
    explicit ZElKDatensatzReaderService(ZElKDatensatzReaderErweiterung* erweiterung);
    /// Takes another reader from the same extension: input, position and features are not copied.
    ZElKDatensatzReaderService(ZElKDatensatzReaderService const& other);

    bool setFeature(FeatureID const& feature, std::string const& wert) override;
    bool getFeature(FeatureID const& feature, std::string& wert) const override;
    std::int32_t setInput(char const* daten, std::uint32_t laenge) override;
    [[nodiscard]] bool hasNextDatensatz() const override;
    std::int32_t readDatensatz(data::ZElKSteuerFallBase& fall, PruefErgebnis& ergebnis) override;

private:
    ZElKDatensatzReaderErweiterung* erweiterung_;
    Geliehen<DatensatzReaderService> reader_;
};

}  // namespace zelk::service
