#pragma once

#include <zelk/basis/export.h>
#include <zelk/common/Finanzamt.h>
#include <zelk/plugin/FinanzamtsDatenService.h>

namespace zelk::service {

/// The tax offices as the library hands them out. The service factory's answers come from the
/// built-in directory and are safe from any thread.
class ZELKBASIS_EXPORT ZElKFinanzamtsDatenService : public FinanzamtsDatenService {};

}  // namespace zelk::service
