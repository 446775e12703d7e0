// The PostgreSQL tests' one cluster: started before the first test and stopped after the last,
// in a temporary folder of this executable's own. A machine without PostgreSQL fails here with
// the package to install.
#include <gtest/gtest.h>

#include <memory>

#include "ServerFixture.h"

namespace {

class PostgresEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        try {
            cluster_ = std::make_unique<support::PostgresCluster>();
        } catch (const std::exception& missing) {
            FAIL() << "No PostgreSQL for these tests: " << missing.what();
        }
        server::harness::UsePostgres(*cluster_);
    }
    void TearDown() override { cluster_.reset(); }

private:
    std::unique_ptr<support::PostgresCluster> cluster_;
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new PostgresEnvironment);

}  // namespace
