// Fuzzes what the leaderboard client reads from the server: board answers (rows, the profile text of
// each row, its hero levels) and the status answers of registrations and submissions. No input may crash,
// and whatever is read stays within the limits the rank screens rely on.
#include <cstddef>
#include <cstdint>

#include "engine/net/HttpRequest.h"
#include "engine/text/Utf8.h"
#include "fuzz/support/QuietLog.h"
#include "game/runData/LeaderBoard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::silenceLog();
  using moq::LeaderBoard;
  engine::HttpResponse response;
  response.succeed = true;
  response.statusCode = 200;
  response.body.assign(data, data + size);
  LeaderBoard::checkRegistOrCommitSuccess(&response);
  const auto players = LeaderBoard::parsePlayerList(response.body);
  if (players.size() > LeaderBoard::kMaxEntries) __builtin_trap();
  for (const LeaderBoard::PlayerData& player : players) {
    if (engine::utf8Length(player.nick) > LeaderBoard::kMaxNickCodePoints) __builtin_trap();
    if (engine::encodeUtf8(engine::decodeUtf8(player.nick)) != player.nick) __builtin_trap();
    for (const auto& [index, levels] : player.heroLevels) {
      for (int level : player.shownPropertyLevels(index))
        if (level < 1 || level > LeaderBoard::kMaxShownLevel) __builtin_trap();
    }
  }
  return 0;
}
