// The window contract on the Win32 realisation, under Wine.

#include "win32_test_driver.h"
#include "window_contract.h"

namespace lz::test {

INSTANTIATE_TEST_SUITE_P(Win32, WindowContract, ::testing::Values(&makeDriver<Win32Driver>));

}  // namespace lz::test
