#pragma once

#include <zelk/basis/export.h>
#include <zelk/util/ZelkException.h>

namespace zelk::exception {

/// A text is malformed. The library throws it with `ZELK_FORMAT_UNGUELTIG`.
class ZELKBASIS_EXPORT InvalidFormatException : public ZelkException {
public:
    using ZelkException::ZelkException;
};

}  // namespace zelk::exception
