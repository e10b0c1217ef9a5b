#pragma once

#include "core/pattern/Tree.h"

/// The engine reads some trees otherwise than the former engine, Xpressive, did. The pass of this
/// file decides where the writer can keep Xpressive's meaning, and refuses the pattern where it
/// cannot.
namespace zelk::pattern {

/// Refuses the tree where the engine would decide otherwise than Xpressive did, whatever the
/// writer wrote: more than two turns after one that may take no byte, a reference to a group that
/// Xpressive forgot or unset before the reference, or that an empty turn set, or to what an
/// earlier turn took. Refusals come in the order of the pattern.
/// @throws boost::xpressive::regex_error of the kind `error_badrepeat` or `error_subreg`, with a
/// text that ends in " is not supported".
void keepFormerMeaning(Tree const& tree);

/// Whether the node is a repetition of exactly two turns of which the first may take no byte, and
/// the second some: Xpressive went on after such a turn and counted it, the engine ends the
/// repetition there, so the writer spells the turns out.
[[nodiscard]] bool spellsEmptyFirstTurn(Node const& node);

}  // namespace zelk::pattern
