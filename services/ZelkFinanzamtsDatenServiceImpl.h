#pragma once

#include <cstdint>
#include <list>
#include <optional>

#include <zelk/plugin/Erweiterungen.h>
#include <zelk/service/ZElKFinanzamtsDatenService.h>

#include "refdata/ZelkDataFinanzamtsDatenServiceErweiterungImpl.h"

namespace zelk::service::impl {

/// Passes every question on to a directory. Without one it is not valid and gives empty answers.
class FinanzamtsWeiterleitung : public ZElKFinanzamtsDatenService {
public:
    [[nodiscard]] bool existiertFinanzamt(std::int32_t nummer) const final;
    bool getFinanzamt(std::int32_t nummer, common::Finanzamt& finanzamt) const final;
    [[nodiscard]] std::list<common::Finanzamt> getFinanzaemter(std::int32_t land,
                                                               std::int32_t jahr) const final;
    [[nodiscard]] std::list<common::Finanzamt> getFinanzaemter(std::int32_t land) const final;
    bool getNachfolger(std::int32_t nummer, common::Finanzamt& nachfolger) const final;

protected:
    FinanzamtsWeiterleitung() = default;

    void binde(FinanzamtsDatenService* ziel);

    FinanzamtsDatenService* ziel_ = nullptr;
};

/// Answers from the built-in directory.
class ZelkFinanzamtsDatenServiceImplLocal final : public FinanzamtsWeiterleitung {
public:
    /// The caller deletes it.
    [[nodiscard]] static ZelkFinanzamtsDatenServiceImplLocal* create();

    ZelkFinanzamtsDatenServiceImplLocal();

private:
    /// Made in the constructor's body, so that its traces lie within the constructor's.
    std::optional<ZelkDataFinanzamtsDatenServiceErweiterungImpl> verzeichnis_;
};

/// Answers from a plug-in's directory.
class ZelkFinanzamtsDatenServiceImpl final : public FinanzamtsWeiterleitung {
public:
    /// @return null when no plug-in offers tax offices; otherwise the caller deletes it.
    [[nodiscard]] static ZelkFinanzamtsDatenServiceImpl* create();

    /// The extension must not be null.
    explicit ZelkFinanzamtsDatenServiceImpl(ZElKFADatenServiceErweiterung* erweiterung);
    ~ZelkFinanzamtsDatenServiceImpl() override;

private:
    ZElKFADatenServiceErweiterung* erweiterung_;
};

}  // namespace zelk::service::impl
