#pragma once
// orvanta-cli support-bundle OUT.zip: what support asks for first, in one
// file. Built only with libzip (ORVANTA_SUPPORT_BUNDLE).
#include <CLI/CLI.hpp>
#include <memory>

#include "session.h"

namespace orvanta::cli {

void AddSupportBundleCommand(CLI::App& app, const std::shared_ptr<LinkOptions>& link);

}  // namespace orvanta::cli
