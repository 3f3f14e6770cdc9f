// What the run data reads from the rest of the game: the game data tables (type, record, field) with
// their counts and links, the system variates, the texts of the current language, the configured frame
// rate and the device's local time.
// The run-data records see the game only through this interface; the application gives the manager an
// implementation over the editor-data tables and the clock, tests give a small table of their own.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace moq {

class RunDataSource {
 public:
  struct Link {
    int type = -1;
    int index = -1;
    int value1 = -1;
    int value2 = -1;
  };

  virtual ~RunDataSource() = default;

  // Neutral answers out of range: 0, "", (-1, -1), no links.
  virtual int getDataCountByType(int type) const = 0;
  virtual int getValue(int type, int record, int field) const = 0;
  virtual std::string getString(int type, int record, int field) const = 0;
  virtual std::pair<int, int> getVector(int type, int record, int field) const = 0;
  virtual std::vector<Link> getLinks(int type, int record) const = 0;
  // System value n is game-data value (0, 0, n).
  int getSystemValue(int n) const { return getValue(0, 0, n); }

  virtual int getSystemVariateCount() const = 0;
  virtual int getSystemVariate(int index) const = 0;
  // The value is cut to 16 bits.
  virtual void setSystemVariate(int index, int value) = 0;

  // The index of the current language (0 is the language the content is written in) and a text in it;
  // kind is the text's kind of the translation tables. A text without a translation comes back as it is.
  virtual int getLanguageIndex() const = 0;
  virtual std::string translate(const std::string& text, int kind) const = 0;

  virtual int getFps() const = 0;
  // Local date and time packed as year * 2^40 + month * 2^32 + day * 2^24 + hour * 2^16 + minute * 2^8 + second.
  virtual uint64_t getCurrentTimeStamp() const = 0;
};

}  // namespace moq
