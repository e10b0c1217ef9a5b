#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>

#include <zelk/basis/export.h>
#include <zelk/data/SteuerfallAllocator.h>
#include <zelk/data/ZElKErklSteuerFall.h>

namespace zelk::data {

/// Makes the tax cases of the process, and owns each until it is released, detached, pushed into a
/// `SteuerfallListe` or deleted. What is left is released when the process exits, after the host's
/// static objects have been destroyed.
///
///     auto* factory = ZElKSteuerFallFactory::getFactory();
///     auto* fall = factory->createSteuerFall(STEUERFALL_ERKLAERUNG, id);
///     ...
///     factory->releaseSteuerFall(fall);
///
/// Any thread may use the factory at any time without a lock of its own, also by deleting a case or
/// pushing it into a `SteuerfallListe`. Its cases, though, serve one thread at a time, like every
/// case:
/// - What a lookup answers is a case that the factory still owns, and another thread may release it
///   at once. Read only a case that no other thread can reach, such as one of an identity that this
///   thread alone creates.
/// - A lookup by identity reads the identity of every case that the factory holds. While other
///   threads look cases up, give a case its identity through `createSteuerFall`, or detach it
///   before changing its identity.
///
/// The factory calls no allocator, case or log while it holds its lock, so they may use it in turn;
/// an allocator of the host's must bear calls from several threads at once.
class ZELKBASIS_EXPORT ZElKSteuerFallFactory {
public:
    /// Never null; the caller does not delete it.
    [[nodiscard]] static ZElKSteuerFallFactory* getFactory();

    ZElKSteuerFallFactory(ZElKSteuerFallFactory const&) = delete;
    ZElKSteuerFallFactory& operator=(ZElKSteuerFallFactory const&) = delete;
    virtual ~ZElKSteuerFallFactory();

    /// @return a case that the factory owns; null when the type has no allocator, the allocator
    /// makes no case or the case refuses the identity.
    ZElKSteuerFallBase* createSteuerFall(ZElKSteuerfallType typ);
    ZElKSteuerFallBase* createSteuerFall(ZElKSteuerfallType typ, SteuerFallId const& id);
    ZElKSteuerFallBase* createSteuerFall(ZElKSteuerfallType typ, SteuerId const& steuerId,
                                         Unterfallart const& ufa, Veranlagungszeitraum const& vz);

    /// Takes a case over as the newest, also one that the factory holds already. The flag has no
    /// effect.
    /// @return false, and the case stays the caller's, when another case has its transfer id.
    bool insertInSteuerfallMap(ZElKSteuerFallBase* steuerfall, bool flag);
    /// Deletes a case, whether the factory holds it or not. Null is ignored.
    void releaseSteuerFall(ZElKSteuerFallBase* steuerfall);
    /// Hands a case over to the caller. Null and a case that the factory does not hold are ignored.
    void detachSteuerFall(ZElKSteuerFallBase* steuerfall);
    /// Releases all cases or, with false, leaves them to those who hold pointers to them.
    void clear(bool freigeben);
    /// Enters every case under its transfer id, as all other operations do by themselves.
    void updateIndex();

    /// @return the oldest case of this type and identity, or null.
    [[nodiscard]] ZElKSteuerFallBase* getSteuerFall(ZElKSteuerfallType typ,
                                                    SteuerFallId const& id) const;
    [[nodiscard]] ZElKSteuerFallBase* getSteuerFall(ZElKSteuerfallType typ,
                                                    SteuerId const& steuerId,
                                                    Unterfallart const& ufa,
                                                    Veranlagungszeitraum const& vz) const;
    /// @return the newest declaration case, despite the name, or null.
    [[nodiscard]] ZElKErklSteuerFall* getFirstSteuerFallFromZelkData() const;
    /// @return the newest case, or null.
    [[nodiscard]] ZElKSteuerFallBase* getLastSteuerFall() const;
    [[nodiscard]] std::uint32_t getSteuerfallAnzahl() const;

    /// Takes the allocator over, unless one has been registered or even asked for under this type:
    /// then it warns, and the allocator stays the caller's.
    void registerSteuerfallAllocator(int typ, SteuerfallAllocator* allocator);
    /// @return null when the type has no allocator; from then on it cannot get one.
    SteuerfallAllocator* getAllocator(int typ);

    /// What `getFactory` answers.
    static ZElKSteuerFallFactory* instance;

private:
    class FactoryWaechter;

    using Steuerfaelle = std::list<ZElKSteuerFallBase*>;
    using SteuerfallIndex = std::map<common::QTID, Steuerfaelle::iterator>;

    /// How taking a case out of the factory ended.
    enum class Austragung { Ausgetragen, NichtGehalten, AndererFall };

    ZElKSteuerFallFactory() = default;

    /// A new case that the factory does not hold yet, or null.
    ZElKSteuerFallBase* erzeuge(int typ);
    SteuerfallAllocator* getAllocatorOderMelde(int typ);
    /// Only with `mutex_` held.
    Austragung austragen(ZElKSteuerFallBase const& steuerfall);

    mutable std::mutex mutex_;   // guards the three containers
    Steuerfaelle steuerfaelle_;  // the oldest first
    SteuerfallIndex index_;      // one entry for each of them
    std::map<int, std::unique_ptr<SteuerfallAllocator>> allocators_;
};

}  // namespace zelk::data
