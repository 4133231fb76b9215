// Runs a test program's every test with the forwarding table of
// forwarding_host.h in force instead of our JSON host's own table: the
// same reports must come out, so the table carries all that a report needs.
#include <gtest/gtest.h>

#include <string>

#include "forwarding_host.h"
#include "host/host_table.h"

namespace {

class ThroughTable : public testing::Environment {
public:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(host::use_host(&host_.table(), &host_, error)) << error;
  }
  void TearDown() override {
    std::string error;
    host::use_host(nullptr, nullptr, error);
  }

private:
  testing_support::ForwardingHost host_;
};

[[maybe_unused]] testing::Environment* const throughTable =
    testing::AddGlobalTestEnvironment(new ThroughTable);

}  // namespace
