#pragma once
// What every window of one run shares: the program folder, the language, the seams to the
// desktop and to dialogs, the current game and the windows loaded so far.

#include "app/widgets/Desktop.h"
#include "app/widgets/DrawDatabaseConnection.h"
#include "app/widgets/Localization.h"
#include "app/widgets/Messages.h"
#include "app/widgets/Prompts.h"
#include "app/widgets/RecentFolders.h"
#include "app/widgets/Translation.h"
#include "common/Clock.h"
#include "common/RandomChoice.h"
#include "data/core/LotteryGame.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace tesseron {

inline constexpr const char* kVendorHomePage = "https://tesseron-lottery.example.org/";
inline constexpr const char* kVendorSupportMail = "support@tesseron-lottery.example.org";

struct AppContext {
    // Shared by reference for the whole run; the random source refers to its clock.
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;
    AppContext(std::filesystem::path folder, Prompts& prompts_, Desktop& desktop_)
        : AppContext(folder, folder, prompts_, desktop_) {}
    // An installed copy reads its shipped files from one folder and keeps the user's stores
    // in another.
    AppContext(std::filesystem::path storeFolder, std::filesystem::path shippedFolder_, Prompts& prompts_,
               Desktop& desktop_)
        : programFolder(std::move(storeFolder)),
          shippedFolder(std::move(shippedFolder_)),
          localization(LanguageTable::Load(shippedFolder)),
          prompts(prompts_),
          desktop(desktop_),
          messages(prompts_, localization) {}

    // The writable stores (drawings, saved state, language choice, settings) and the lock.
    std::filesystem::path programFolder;
    // The read-only files shipped with the program: language table, manual pages, matrices.
    std::filesystem::path shippedFolder;
    Localization localization;
    Prompts& prompts;
    Desktop& desktop;
    Messages messages;
    CurrentGame currentGame;
    WindowRegistry windows;
    RecentFolders recentFolders;
    // The windows' connections to the drawing database, closed around a restore.
    DrawDatabaseConnections drawConnections;
    // The date and time the windows go by ("today", the time of day the random source
    // seeds from); tests fix it.
    Clock clock = SystemTime;
    // A new source per click: the product's seeds itself from the time of day of `clock`.
    std::function<std::unique_ptr<RandomSource>()> makeRandomSource = [this] {
        return MakeTimeOfDayRandomSource(clock);
    };
};

}  // namespace tesseron
