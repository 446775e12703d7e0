#pragma once
// The game in the browser, served by the server that answers it: the files of the browser
// build (index.html, twofold.js, twofold.wasm, twofold.data) at /play/, with their types, a
// revalidating cache (an ETag per file version) and the cross-origin isolation headers; and
// the answers to the game of a copy of the page hosted elsewhere (CORS), for the origins the
// operator names only.

#include <filesystem>
#include <string>
#include <vector>

#include "server/http/Router.h"

namespace server {

/// The Content-Type of a served file, by its extension.
[[nodiscard]] std::string PlayFileType(const std::filesystem::path& file);

/// Serves the files directly in folder at /play/ (and /play/ itself as index.html); /play
/// goes to /play/. Names with a path, a leading dot or other characters are never looked up.
void RoutePlayFiles(Router& router, std::filesystem::path folder);

/// Lets pages at these origins read the server's answers (the dashboard excepted), preflights
/// included; any other origin gets no CORS headers, so its page cannot read them.
void AllowOrigins(Router& router, std::vector<std::string> origins);

}  // namespace server
