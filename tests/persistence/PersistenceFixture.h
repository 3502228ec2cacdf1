#pragma once
// Every persistence test runs on a fresh in-memory store, known cipher strings and the "C" locale.
#include "engine/prefs/PlayerPrefs.h"
#include "persistence/security/SecuritySettings.h"

#include <gtest/gtest.h>

#include <locale>

class PersistenceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        previousLocale = std::locale::global(std::locale::classic());
        engine::PlayerPrefs::UseStore(std::make_unique<engine::KeyValueStore>());
        Framework::Security::SecuritySettings::Use(TestSettings());
    }
    void TearDown() override {
        Framework::Security::SecuritySettings::Reset();
        engine::PlayerPrefs::Close();
        std::locale::global(previousLocale);
    }
    static Framework::Security::SecuritySettings TestSettings() {
        return {"TestKey1", "TestSaltTestSalt", "TestIVTestIV1234"};
    }

private:
    std::locale previousLocale;
};

// A locale with a comma as decimal separator and a point for digit groups of three.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

// A locale with a point as decimal separator and a comma for digit groups of three.
struct PointDecimalCommaGroups : std::numpunct<char> {
    char do_decimal_point() const override { return '.'; }
    char do_thousands_sep() const override { return ','; }
    std::string do_grouping() const override { return "\3"; }
};

// Installs a locale for the rest of the scope.
class ScopedLocale {
public:
    explicit ScopedLocale(std::numpunct<char>* facet)
        : previous(std::locale::global(std::locale(std::locale::classic(), facet))) {}
    ~ScopedLocale() { std::locale::global(previous); }

private:
    std::locale previous;
};
