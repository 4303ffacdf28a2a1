// Every terminal test starts in C.UTF-8, where the C library knows the width of
// every character, whatever locale the tests were started in.

#include "CtypeLocale.h"

#include <gtest/gtest.h>

namespace bexaro::hosts::terminal {
namespace {

class Utf8Environment : public testing::Environment {
public:
    void SetUp() override { ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr) << "no C.UTF-8 locale"; }
};

[[maybe_unused]] testing::Environment* const utf8 = testing::AddGlobalTestEnvironment(new Utf8Environment);

}  // namespace
}  // namespace bexaro::hosts::terminal
