#include "sdk/cloud/other_game_list.h"

#include "engine/core/log.h"
#include "engine/store/preferences.h"
#include "sdk/cloud/nim_helper.h"

namespace sdk {
namespace {

// The non-empty pieces of `text` between separators.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  // The pieces are views into the caller's text, which must outlive them. Empty ones are dropped,
  // so "a;;b;" gives "a" and "b".
  std::vector<std::string_view> pieces;
  while (!text.empty()) {
    const std::size_t end = text.find(separator);
    const std::string_view piece = text.substr(0, end);
    if (!piece.empty()) pieces.push_back(piece);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return pieces;
}

bool Writable(const std::string& field) { return !field.empty() && field.find_first_of(",;") == std::string::npos; }

}  // namespace

std::vector<OtherGameModel> ParseOtherGameList(std::string_view data) {
  std::vector<OtherGameModel> list;
  for (std::string_view piece : Split(data, ';')) {
    const auto fields = Split(piece, ',');
    if (fields.size() != 3) continue;
    OtherGameModel game;
    game.name = fields[0];
    game.link = fields[1];
    game.avatar = fields[2];
    list.push_back(std::move(game));
  }
  return list;
}

std::string OtherGameListText(const std::vector<OtherGameModel>& list) {
  std::string text;
  for (const OtherGameModel& game : list) {
    if (!Writable(game.name) || !Writable(game.link) || !Writable(game.avatar)) {
      engine::Log::Warning("mysdk: other game \"" + game.name + "\" has an empty field or a ',' or ';' in one; not stored");
      continue;
    }
    // Testing the text rather than the position keeps a leading ';' out when the first entries
    // were skipped.
    if (!text.empty()) text += ';';
    text += game.name + ',' + game.link + ',' + game.avatar;
  }
  return text;
}

// Replaces the whole list; text without a valid entry leaves it empty.
void NIMhelper::parlistothergame(const std::string& data) { listOtherGame = ParseOtherGameList(data); }

void NIMhelper::saveListOtherGame() { engine::Preferences::SetString(kOtherGameListKey, OtherGameListText(listOtherGame)); }

}  // namespace sdk
