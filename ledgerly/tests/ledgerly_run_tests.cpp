#include "ledgerly.h"

#include "testing/headless_run.h"

#include <gtest/gtest.h>

namespace ledgerly {
namespace {}  // namespace
}  // namespace ledgerly
