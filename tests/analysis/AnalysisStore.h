/*
 * Test fixture that opens a drawing database in a fresh temporary folder and sets up a 6-of-49
 * game with cpid 9001. Tests add rows with Store and read the labels back in insertion order with
 * StoredLabels.
 */
#pragma once
// A drawing database in a temporary program folder with one empty test game.

#include "data/core/DrawDatabase.h"
#include "data/core/LotteryGame.h"

#include "../support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tesseron::testing {

class AnalysisStore : public ::testing::Test {
protected:
    void SetUp() override {
        auto opened = OpenDrawDatabase(folder_.Path());
        ASSERT_TRUE(opened.has_value()) << opened.error().message;
        database_.emplace(std::move(*opened));
        game_.cpid = 9001;
        game_.from = 49;
        game_.match = 6;
    }

    // Store writes the row with plain SQL and bypasses the entry checks. This lets tests set up
    // duplicate labels or stored forms directly. The bonus defaults to empty text.
    void Store(const std::string& label, const std::string& result, const std::string& bonus = "") {
        ASSERT_TRUE(database_->Execute("INSERT INTO FL_Issue (cpid, lotissue, result, result2) VALUES (?, ?, ?, ?)",
                                       {std::int64_t{game_.cpid}, label, result, bonus}));
    }

    std::vector<std::string> StoredLabels() const {
        std::vector<std::string> labels;
        auto rows =
            database_->Query("SELECT lotissue FROM FL_Issue WHERE cpid = ? ORDER BY rowid", {std::int64_t{game_.cpid}});
        // ORDER BY rowid lists the labels in the order they were inserted.
        for (rows->MoveFirst(); !rows->IsEof(); rows->MoveNext()) labels.push_back(rows->Text("lotissue"));
        return labels;
    }

    TemporaryFolder folder_;
    std::optional<Database> database_;
    CurrentGame game_;
};

}  // namespace tesseron::testing
