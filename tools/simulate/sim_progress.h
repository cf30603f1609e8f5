#pragma once
// The progress bar of a long run on the terminal, with the time left at the pace so far.
#include <chrono>

namespace sim {

class Progress {
 public:
  Progress(int total, bool shown);
  void Done(int count);  // so many more finished
  void Finish();

 private:
  void Draw();
  int total_;
  int done_ = 0;
  bool shown_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point drawn_{};
};

}  // namespace sim
