#pragma once

#include <zelk/basis/export.h>
#include <zelk/util/ZelkException.h>

namespace zelk::exception {

/// An object's state does not allow the call. The library throws it with `ZELK_ZUSTAND_UNGUELTIG`.
class ZELKBASIS_EXPORT ZelkIllegalStateException : public ZelkException {
public:
    using ZelkException::ZelkException;
};

}  // namespace zelk::exception
