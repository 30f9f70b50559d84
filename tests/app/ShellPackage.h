// The shell's own clip package, read from its source form into a domain of the test's own, so
// that its views are instanced as the shell instances them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/PackageReader.h"

inline std::shared_ptr<rt::ApplicationDomain> ShellPackageDomain() {
    auto domain = rt::ApplicationDomain::createChild();
    domain->addPackage(rt::PackageReader::readSource(std::string(CASINO_SOURCE_DIR) +
                                                     "/assets/packages/main_shell.json"));
    return domain;
}

template <class T>
std::shared_ptr<T> MakeShellView(const std::string& linkage) {
    auto view = std::dynamic_pointer_cast<T>(ShellPackageDomain()->instance(linkage));
    EXPECT_NE(view, nullptr) << linkage;
    return view;
}
