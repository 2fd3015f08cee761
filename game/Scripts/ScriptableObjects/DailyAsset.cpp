/*
 * Reads the daily features' JSON into a checked DailyAsset and evaluates the wheel's spin curve.
 * Parse goes through the daily reward, the two offers and the wheel, and stops at the first broken
 * rule; exceptions from malformed JSON or missing fields end as the same kind of error. It works
 * on a local object and moves it out at the end. Its curve checks give SpinProgress the rising
 * keys it needs. Default and ReloadDefault work on one shared slot.
 */
#include "ScriptableObjects/DailyAsset.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "Scenes/JumperTuning.h"
#include "ScriptableObjects/AssetFile.h"
#include "ScriptableObjects/AssetJson.h"
#include "engine/platform/AssetPaths.h"

using nlohmann::json;

namespace {

// `key` is both the JSON field to read and the word used in the message: offers and daily rewards
// call it "rewardType", the wheel "reward".
bool ReadRewardType(const json& j, const char* key, RewardType& out, const std::string& where,
                    std::string& error) {
  const std::string word = j.at(key).get<std::string>();
  if (RewardTypeFromName(word, out)) return true;
  error = "daily: " + where + " has the unknown " + key + " \"" + word + "\"";
  return false;
}

bool Positive(int value, const std::string& where, const char* what, std::string& error) {
  if (value > 0) return true;
  error = "daily: " + where + ": " + what + " must be positive";
  return false;
}

}  // namespace

// Finds the segment that holds t and interpolates in it. With keys (0, 0), (0.5, 0.8) and (1, 1),
// t = 0.75 gives 0.8 + 0.2 * 0.25 / 0.5 = 0.9. Times outside the keys give the first or last
// value.
float DailyAsset::SpinProgress(float t) const {
  // An asset that was not filled by Parse has no keys; progress is then linear, and front() below
  // is not reached.
  if (spinCurve.empty()) return std::fmin(std::fmax(t, 0.f), 1.f);
  // Written as a negation so that a NaN t also ends here and returns the first value.
  if (!(t > spinCurve.front().first)) return spinCurve.front().second;
  for (size_t i = 1; i < spinCurve.size(); ++i) {
    const auto& [t1, v1] = spinCurve[i];
    // Earlier keys all lie before t, so the first key at or past it closes the right segment.
    if (t <= t1) {
      const auto& [t0, v0] = spinCurve[i - 1];
      // Parse admits only rising times, but spinCurve is a public field; the test avoids dividing
      // by zero when two keys share a time.
      return t1 > t0 ? v0 + (v1 - v0) * (t - t0) / (t1 - t0) : v1;
    }
  }
  return spinCurve.back().second;
}

bool DailyAsset::Parse(const std::string& jsonText, DailyAsset& out, std::string& error) {
  DailyAsset a;
  try {
    const json doc = json::parse(jsonText);
    const json& rewards = doc.at("dailyReward");
    for (size_t i = 0; i < rewards.size(); ++i) {
      const std::string where = "daily reward option " + std::to_string(i);
      DailyRewardOption o;
      if (!ReadRewardType(rewards.at(i), "rewardType", o.rewardType, where, error)) return false;
      o.ammount = AssetJson::IntAt(rewards.at(i), "ammount", where);
      if (!Positive(o.ammount, where, "ammount", error)) return false;
      a.dailyRewardOptions.push_back(o);
    }
    if (a.dailyRewardOptions.size() < 7) {
      error = "daily: the daily reward needs at least 7 options, it has " +
              std::to_string(a.dailyRewardOptions.size());
      return false;
    }
    const json& offers = doc.at("dailyOffers");
    // The count must equal the length of the dailyOffers array, which k indexes below.
    if (offers.size() != 2) {
      error = "daily: dailyOffers must list the two daily offers";
      return false;
    }
    for (size_t k = 0; k < 2; ++k) {
      const json& week = offers.at(k);
      if (week.size() != 7) {
        error = "daily: daily offer " + std::to_string(k) +
                " needs seven options (Sunday to Saturday), it has " + std::to_string(week.size());
        return false;
      }
      for (size_t i = 0; i < 7; ++i) {
        const std::string where =
            "daily offer " + std::to_string(k) + " option " + std::to_string(i);
        const json& j = week.at(i);
        DailyOfferOption o;
        if (!ReadRewardType(j, "rewardType", o.rewardType, where, error)) return false;
        o.ammount = AssetJson::IntAt(j, "ammount", where);
        o.price = AssetJson::IntAt(j, "price", where);
        o.boughtWithGems = AssetJson::BoolAt(j, "boughtWithGems", where);
        o.discountPercentage = AssetJson::IntAt(j, "discountPercentage", where);
        if (!Positive(o.ammount, where, "ammount", error) ||
            !Positive(o.price, where, "price", error))
          return false;
        if (o.discountPercentage < 0 || o.discountPercentage > 100) {
          error = "daily: " + where + ": discountPercentage must be between 0 and 100";
          return false;
        }
        a.dailyOffers[k].push_back(o);
      }
    }
    const json& wheel = doc.at("wheel");
    const json& options = wheel.at("options");
    if (options.size() != 8) {
      error = "daily: the wheel needs eight options (one per segment), it has " +
              std::to_string(options.size());
      return false;
    }
    // Eight int weights can add up to more than an int holds, and the limit is tested only after
    // the loop, so the sum is kept in a wider type.
    long long sum = 0;
    for (size_t i = 0; i < options.size(); ++i) {
      const std::string where = "wheel option " + std::to_string(i);
      const json& j = options.at(i);
      WheelOption o;
      o.id = AssetJson::IntAt(j, "id", where);
      // The id is written in the file but must repeat the position, so reordering the options
      // there means renumbering them.
      if (o.id != static_cast<int>(i)) {
        error = "daily: " + where + " has id " + std::to_string(o.id) + "; ids equal positions";
        return false;
      }
      o.weight = AssetJson::IntAt(j, "weight", where);
      if (o.weight < 0) {
        error = "daily: " + where + ": weight must not be negative";
        return false;
      }
      sum += o.weight;
      if (!ReadRewardType(j, "reward", o.reward, where, error)) return false;
      o.sprite = j.at("sprite").get<std::string>();
      // Only the success of the conversion matters: a picture must bear a reward's name, but it
      // need not match this option's own reward.
      RewardType pictured;
      if (!RewardTypeFromName(o.sprite, pictured)) {
        error = "daily: " + where + " names the unknown picture \"" + o.sprite + "\"";
        return false;
      }
      o.ammount = AssetJson::IntAt(j, "ammount", where);
      if (!Positive(o.ammount, where, "ammount", error)) return false;
      a.wheelOptions.push_back(o);
    }
    if (sum <= 0 || sum > 1'000'000'000) {
      error = "daily: the wheel's weights must have a positive sum (below 10^9)";
      return false;
    }
    for (const json& key : wheel.at("spinCurve")) {
      const float t = AssetJson::Float(key.at(0), "a spinCurve key's time"),
                  v = AssetJson::Float(key.at(1), "a spinCurve key's value");
      // The first key has no predecessor, so back() is guarded by empty(). Equal times are refused
      // as well.
      if (!std::isfinite(t) || !std::isfinite(v) ||
          (!a.spinCurve.empty() && !(t > a.spinCurve.back().first))) {
        error = "daily: the spinCurve keys need finite values and rising times";
        return false;
      }
      a.spinCurve.emplace_back(t, v);
    }
    // The size test comes first so that front() and back() are valid. Comparing floats exactly
    // works because 0 and 1 have exact representations.
    if (a.spinCurve.size() < 2 || a.spinCurve.front() != std::pair{0.f, 0.f} ||
        a.spinCurve.back() != std::pair{1.f, 1.f}) {
      error = "daily: the spinCurve must run from key [0, 0] to key [1, 1]";
      return false;
    }
  } catch (const std::exception& e) {
    error = std::string("daily: ") + e.what();
    return false;
  }
  out = std::move(a);
  return true;
}

bool DailyAsset::Load(const std::string& path, DailyAsset& out, std::string& error) {
  return LoadAssetFile(path, "daily", out, error, &DailyAsset::Parse);
}

std::string DailyAsset::DefaultPath() { return qf::AssetPaths::Path("daily.json"); }

const DailyAsset& DailyAsset::Default() { return DefaultSlotOf<DailyAsset>().Get(); }

bool DailyAsset::ReloadDefault(std::string& error) {
  return DefaultSlotOf<DailyAsset>().Reload(error);
}
