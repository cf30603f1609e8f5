#pragma once
// Small unsigned numbers packed in blocks, each block in as few bits a number as its largest
// needs: the store behind compact sounds and pictures, whose steps from one value to the next are
// mostly small.
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class BitBlocks {
 public:
  // Appends a block (a few dozen numbers: one width serves them all), each number below 2^32.
  void Add(std::span<const std::uint32_t> block);
  // Lets go of the room kept for blocks yet to come: called once the last is added.
  void ShrinkToFit();
  std::size_t Bytes() const { return widths_.size() + words_.size() * sizeof(std::uint64_t); }

  // The blocks again, in the order added.
  class Reader {
   public:
    explicit Reader(const BitBlocks& blocks) : blocks_(blocks) {}
    // The next block, which must have been added with `count` numbers.
    void Next(std::uint32_t* out, std::size_t count);

   private:
    const BitBlocks& blocks_;
    std::size_t block_ = 0, word_ = 0;
    int used_ = 0;  // bits of the current word read
  };

 private:
  std::vector<std::uint8_t> widths_;  // bits a number, per block
  std::vector<std::uint64_t> words_;  // the numbers, lowest bits first
  int used_ = 0;                      // bits of the last word filled (0: a new word is due)
};

// Steps of either sign as small unsigned numbers, and back: 0, -1, 1, -2 ... <-> 0, 1, 2, 3 ...
inline std::uint32_t Zigzag(std::int32_t step) {
  return (static_cast<std::uint32_t>(step) << 1) ^ static_cast<std::uint32_t>(step >> 31);
}
inline std::int32_t Unzigzag(std::uint32_t z) { return static_cast<std::int32_t>(z >> 1) ^ -static_cast<std::int32_t>(z & 1); }

}  // namespace engine
