#pragma once
// The page's Configuration view: the document served now and its versions, a form of its
// records' own fields with their types (checked as the game reads them, a tip condition
// previewed for a player's state), the buckets' shares for a staged rollout, and an earlier
// version restored in one step. Without the operator signed in it shows the document and a
// sign-in form only.

#include <optional>
#include <string>
#include <vector>

#include "config/ConfigCheck.h"
#include "server/config/ConfigEditor.h"
#include "server/store/Records.h"

namespace server {

struct ConfigPage {
    std::optional<ConfigVersion> served;  ///< the newest version
    std::vector<ConfigVersion> versions;  ///< the latest ones, newest first
    std::string servedText;               ///< as /config answers it
    std::string publicUrl;                ///< where entries without servers of their own send the game
    bool signedIn = false;
    std::string formKey;
    const Draft* draft = nullptr;  ///< the form's; none while signed out
    std::string notice;
    bool noticeGood = false;
};

[[nodiscard]] std::string ConfigBody(const ConfigPage& page);

}  // namespace server
