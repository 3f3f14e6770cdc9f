// The template scheme of the run-data records. A trait declares the record's members: an enumeration
// Index of member numbers and, in Members, one RunMember<number, type, persist> per member in rising
// number order. RunMemberT<Trait, N> holds the Nth declared member and derives from RunMemberT<Trait, N-1>,
// so the members lie in index order, each with its own type; RunDataBaseT puts a life token in front and
// gives get/set by Index. The member number is also the member's key1 in the save store; a member that
// is a std::array takes one key1 per element from its number upward.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "component/common/SelfWatcher.h"
#include "component/common/Tools.h"
#include "component/storage/KVStorage2D.h"

namespace kx {

// How a member reaches the save store: not at all, through the generic typed accessors, or through code
// of its record (packed forms that need checks against other data).
enum class Persist { No, Yes, Custom };

template <auto Number, class T, Persist P = Persist::No>
struct RunMember {
  static constexpr int index = static_cast<int>(Number);
  using Type = T;
  static constexpr Persist persist = P;
};

template <class T>
struct RunMemberWidth : std::integral_constant<int, 1> {};
template <class T, size_t N>
struct RunMemberWidth<std::array<T, N>> : std::integral_constant<int, int(N)> {};

template <class Trait>
inline constexpr int kRunMemberCount = int(std::tuple_size_v<typename Trait::Members>);

template <class Trait, int N>
using RunMemberAt = std::tuple_element_t<size_t(N), typename Trait::Members>;

template <class Trait, int N>
struct RunMemberT : RunMemberT<Trait, N - 1> {
  typename RunMemberAt<Trait, N>::Type value{};
};
template <class Trait>
struct RunMemberT<Trait, -1> {};

namespace detail {

// Position of member number I in the trait's list, or -1.
template <class Trait>
constexpr int positionOf(int number) {
  return []<size_t... P>(int wanted, std::index_sequence<P...>) {
    int position = -1;
    ((RunMemberAt<Trait, int(P)>::index == wanted ? position = int(P) : 0), ...);
    return position;
  }
  (number, std::make_index_sequence<size_t(kRunMemberCount<Trait>)>{});
}

// Member numbers rise and no array member runs into the next one's keys.
template <class Trait>
constexpr bool membersAreOrdered() {
  return []<size_t... P>(std::index_sequence<P...>) {
    [[maybe_unused]] int next = 0;
    bool ordered = true;
    ((ordered = ordered && RunMemberAt<Trait, int(P)>::index >= next,
      next = RunMemberAt<Trait, int(P)>::index + RunMemberWidth<typename RunMemberAt<Trait, int(P)>::Type>::value),
     ...);
    return ordered;
  }
  (std::make_index_sequence<size_t(kRunMemberCount<Trait>)>{});
}

}  // namespace detail

// Stored forms of member values. Scalars use the store's typed accessors; arrays one key1 per element;
// a map of int pairs is packed with Tools::encode in key order, a trailing partial pair being dropped.
struct RunMemberCodec {
  template <class T>
  static void save(KVStorage2D& store, uint16_t key0, int key1, const T& value) {
    store.set(key0, uint16_t(key1), value);
  }
  template <class T>
  static void load(const KVStorage2D& store, uint16_t key0, int key1, T& value) {
    store.get(key0, uint16_t(key1), value);
  }

  template <class T, size_t N>
  static void save(KVStorage2D& store, uint16_t key0, int key1, const std::array<T, N>& values) {
    for (size_t i = 0; i < N; ++i) save(store, key0, key1 + int(i), values[i]);
  }
  template <class T, size_t N>
  static void load(const KVStorage2D& store, uint16_t key0, int key1, std::array<T, N>& values) {
    for (size_t i = 0; i < N; ++i) load(store, key0, key1 + int(i), values[i]);
  }

  static std::string pack(const std::map<int, int>& pairs) {
    std::string packed;
    for (const auto& [first, second] : pairs) Tools::encode(packed, first, second);
    return packed;
  }
  static std::map<int, int> unpack(const std::string& packed) {
    std::map<int, int> pairs;
    size_t pos = 0;
    int first = 0, second = 0;
    while (Tools::decode(pos, packed, first, second)) pairs[first] = second;
    return pairs;
  }
  static void save(KVStorage2D& store, uint16_t key0, int key1, const std::map<int, int>& pairs) {
    store.set(key0, uint16_t(key1), pack(pairs));
  }
  static void load(const KVStorage2D& store, uint16_t key0, int key1, std::map<int, int>& pairs) {
    std::string packed;
    if (store.get(key0, uint16_t(key1), packed)) pairs = unpack(packed);
  }
};

template <class Rec, class Trait>
class RunDataBaseT : protected RunMemberT<Trait, kRunMemberCount<Trait> - 1> {
  static_assert(detail::membersAreOrdered<Trait>(), "member numbers must rise and array members must not overlap");

 public:
  using Index = typename Trait::Index;

  template <Index I>
  auto& get() {
    return chain<I>().value;
  }
  template <Index I>
  const auto& get() const {
    return const_cast<RunDataBaseT*>(this)->template get<I>();
  }
  template <Index I, class V>
  void set(V&& value) {
    chain<I>().value = std::forward<V>(value);
  }

  std::weak_ptr<void> watch() const { return watcher_.watch(); }

  // Writes (reads) every member declared Persist::Yes under this key0; with commitNow the table is saved
  // at once (the answer is then that of the save). Reading leaves a member whose key is absent at the
  // value it had.
  bool saveMembers(KVStorage2D& store, uint16_t key0, bool commitNow = false) const {
    forEachStored([&](int key1, const auto& value) { RunMemberCodec::save(store, key0, key1, value); });
    return !commitNow || store.save();
  }
  void loadMembers(const KVStorage2D& store, uint16_t key0) {
    forEachStored([&](int key1, auto& value) { RunMemberCodec::load(store, key0, key1, value); });
  }

 private:
  template <Index I>
  auto& chain() {
    constexpr int position = detail::positionOf<Trait>(int(I));
    static_assert(position >= 0, "the trait declares no member with this number");
    return static_cast<RunMemberT<Trait, position>&>(*this);
  }

  template <class F>
  void forEachStored(F&& visit) const {
    const_cast<RunDataBaseT*>(this)->forEachStored(std::forward<F>(visit));
  }
  template <class F>
  void forEachStored(F&& visit) {
    [&]<size_t... P>(std::index_sequence<P...>) {
      ((RunMemberAt<Trait, int(P)>::persist == Persist::Yes
            ? visit(RunMemberAt<Trait, int(P)>::index, static_cast<RunMemberT<Trait, int(P)>&>(*this).value)
            : void()),
       ...);
    }
    (std::make_index_sequence<size_t(kRunMemberCount<Trait>)>{});
  }

  SelfWatcher watcher_;
};

}  // namespace kx
