#pragma once

#include <list>
#include <string>
#include <string_view>
#include <vector>

#include <zelk/basis/export.h>
#include <zelk/util/ObjectLifetimeManager.h>

/// An unchanging list of texts with the text form "a|b|c". Nothing is escaped, so an element that
/// holds a "|" does not survive that form.
class ZELKBASIS_EXPORT PipeSeparatedList : public ManagedZelkObject {
public:
    explicit PipeSeparatedList(std::vector<std::string> elements);
    explicit PipeSeparatedList(std::list<std::string> const& elements);
    /// Takes the array up to its first element that is empty or "ENDE"; it must hold one.
    explicit PipeSeparatedList(std::string const* elements);
    /// Splits at each "|"; one at the very end adds no empty element.
    explicit PipeSeparatedList(std::string const& text);
    /// Null counts as the empty text.
    explicit PipeSeparatedList(char const* text);
    PipeSeparatedList(PipeSeparatedList const&) = default;
    PipeSeparatedList(PipeSeparatedList&&) = default;
    PipeSeparatedList& operator=(PipeSeparatedList const&) = default;
    PipeSeparatedList& operator=(PipeSeparatedList&&) = default;
    virtual ~PipeSeparatedList();

    [[nodiscard]] std::vector<std::string> const& getVector() const;
    [[nodiscard]] int getSize() const;
    /// @return the empty text for a position outside the list.
    [[nodiscard]] std::string getElementAt(int index) const;
    /// @return the position of the first equal element, or -1.
    [[nodiscard]] int indexOf(std::string_view text) const;
    /// Empty elements at the front leave no trace in the text.
    [[nodiscard]] std::string toString() const;

private:
    std::vector<std::string> elements_;
};
