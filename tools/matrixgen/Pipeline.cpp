/*
 * Drives the generator over the catalogue's items. A first pass gives every selected item a
 * verified design in a short session, then a scheduler loop picks items by NextItem. It alternates
 * plain annealing sessions with group-based ones: orbit programs, or orbit-restricted annealing.
 * Designs flow through the store: a session loads the kept design and builds seeds from
 * constructions and neighbouring designs. It improves the best by descent and offers every
 * improvement back. Result rows record size, seed, method and time. The maps programmed_,
 * stalled_, splitTried_ and sessions_ carry per-item state between sessions of one run.
 */
#include "Pipeline.h"

#include "Constructions.h"
#include "OrbitSearch.h"
#include "OrbitStage.h"
#include "SplitConstruction.h"
#include "WheelSearch.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iomanip>
#include <iostream>

namespace tesseron::matrixgen {

namespace {

double SecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

Clock::time_point After(double seconds) {
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

Design AllPoints(int k) {
    // One block holding points 0 to k-1, the only block needed when n equals k.
    Block block(static_cast<std::size_t>(k));
    for (int i = 0; i < k; ++i) block[static_cast<std::size_t>(i)] = i;
    return {block};
}

}  // namespace

DesignParameters ParametersOf(const WheelItem& item) {
    // Field order n, k, p, t, as in the braced initializers below.
    return {item.wheelSize, item.list.ticketSize, item.list.drawnAmong, item.list.guaranteed};
}

Pipeline::Pipeline(DesignStore& store, ResultsTable& results, PipelineOptions options)
    : store_(store), results_(results), options_(std::move(options)), random_(options_.seed), start_(Clock::now()) {}

double Pipeline::Elapsed() const { return SecondsBetween(start_, Clock::now()); }

double Pipeline::Temperature(const DesignParameters& parameters) const {
    // A lower temperature when p equals t than otherwise.
    return parameters.p == parameters.t ? 0.1 : 0.4;
}

bool Pipeline::Selected(const WheelItem& item) const {
    // An empty list of lists selects every item.
    return options_.lists.empty() ||
           std::find(options_.lists.begin(), options_.lists.end(), item.list.controlName) != options_.lists.end();
}

Design Pipeline::BuildSeed(const DesignParameters& parameters, std::string& method, int depth, bool fromScratch) {
    const int n = parameters.n, k = parameters.k;
    // With p above n no p-subset exists, so the empty design covers everything.
    if (parameters.p > n) {
        method = "empty";
        return {};
    }
    if (n == k) {
        method = "whole";
        return AllPoints(k);
    }
    std::vector<std::pair<Design, std::string>> seeds;
    if (auto built = KnownConstruction(parameters)) seeds.emplace_back(std::move(*built), "construction");
    const DesignParameters smallerN{n - 1, k, parameters.p, parameters.t};
    const bool smallerExists = n - 1 >= k;
    // Add-point needs t at least 2 so that the reduced parameters keep t at least 1. Depth rises
    // only on the reduced branch and stops it at 3. The smaller-n branch recurses with n shrinking
    // until n-1 falls below k.
    if (smallerExists && parameters.t >= 2 && depth < 3) {
        const Design base = Ensure(smallerN, 1.0, depth);
        const DesignParameters reduced{n - 1, k - 1, parameters.p - 1, parameters.t - 1};
        // The top level grants the reduced design 2 s, deeper levels 0.5 s: for (10,6,6,4) the
        // reduced item is (9,5,5,3).
        const Design smaller = Ensure(reduced, depth == 0 ? 2.0 : 0.5, depth + 1);
        // The point added is numbered n-1, the last of the n points.
        seeds.emplace_back(PruneRedundant(parameters, AddPoint(base, smaller, n - 1)), "add-point");
    }
    // Deleting points in a chain: from the kept design one, two or three points larger.
    for (int extra = 1; extra <= 3; ++extra) {
        auto larger = store_.Load({n + extra, k, parameters.p, parameters.t});
        if (!larger) continue;
        Design design = std::move(*larger);
        // From n+extra points down to n, one call per point: n 20 and extra 2 call with 21 and
        // then 20.
        for (int points = n + extra - 1; points >= n; --points) design = DeleteLastPoint(design, points);
        seeds.emplace_back(PruneRedundant(parameters, design), extra == 1 ? "delete-point" : "delete-points");
    }
    if (smallerExists) {
        if (auto base = store_.Load(smallerN)) {
            seeds.emplace_back(PruneRedundant(parameters, GreedyCover(parameters, *base, random_)), "smaller+greedy");
        }
    }
    // A greedy cover from nothing is built when the caller asks for it or when no other seed
    // exists, so seeds is never empty below.
    if (fromScratch || seeds.empty()) {
        seeds.emplace_back(PruneRedundant(parameters, GreedyCover(parameters, {}, random_)), "greedy");
    }
    // Strictly smaller wins, so on equal sizes the earlier seed, and its method name, is kept.
    std::size_t best = 0;
    for (std::size_t i = 1; i < seeds.size(); ++i) {
        if (seeds[i].first.size() < seeds[best].first.size()) best = i;
    }
    method = seeds[best].second;
    return std::move(seeds[best].first);
}

Design Pipeline::Ensure(const DesignParameters& parameters, double seconds, int depth) {
    // A kept design returns at once, so recursion through BuildSeed costs time only for parameters
    // never stored.
    if (auto kept = store_.Load(parameters)) return *kept;
    std::string method;
    Design best = BuildSeed(parameters, method, depth, true);
    Descend(parameters, best, After(seconds), [](const Design&) {});
    store_.Offer(parameters, best);
    return best;
}

std::optional<Design> Pipeline::PartDesign(const DesignParameters& parameters) {
    if (auto kept = store_.Load(parameters)) return kept;
    // Parameters with no valid design give nullopt instead of a greedy run.
    if (parameters.p > parameters.n || parameters.k > parameters.n || parameters.t > parameters.k) return std::nullopt;
    Design design = PruneRedundant(parameters, GreedyCover(parameters, {}, random_));
    Descend(parameters, design, After(0.2), [](const Design&) {});
    store_.Offer(parameters, design);
    // Read back from the store, so the caller gets the kept design even when the store turned this
    // one down.
    return store_.Load(parameters);
}

bool Pipeline::Descend(const DesignParameters& parameters, Design& best, Clock::time_point deadline,
                       const std::function<void(const Design&)>& onImprovement) {
    return DescendFrom(parameters, best, deadline, random_, Temperature(parameters), options_.localSearch,
                       onImprovement);
}

ResultRow& Pipeline::RowOf(const WheelItem& item) {
    // The identifying fields are rewritten on every call, so rows always match the current item.
    ResultRow& row = results_.Row(item.FileName());
    row.list = std::string(item.list.controlName);
    row.n = item.wheelSize;
    row.file = item.FileName();
    row.advertised = item.list.AdvertisedCount(item.wheelSize);
    return row;
}

void Pipeline::WorkOnPrograms(const WheelItem& item, double seconds, std::size_t round) {
    const DesignParameters parameters = ParametersOf(item);
    ResultRow& row = RowOf(item);
    // Set before solving, so the scheduler sends each item to programs at most once per run,
    // whatever the outcome.
    programmed_[row.file] = true;
    const auto started = Clock::now();
    // The session reseeds from a fresh draw and records that seed only when the store accepts its
    // design, so that session can be run again from the seed.
    const std::uint64_t sessionSeed = random_();
    random_.seed(sessionSeed);
    const auto kept = store_.Load(parameters);
    const std::size_t before = kept ? kept->size() : 0;
    auto log = [&](const std::string& line) { std::cout << "  " << row.file << " " << line << std::endl; };
    OrbitStageOptions options;
    // Short CBC runs and more groups: the group matters more than the solver's time.
    options.cbcSeconds = std::clamp(seconds / 12, 8.0, 120.0);
    options.greedySeconds = std::clamp(seconds / 20, 3.0, 30.0);
    // Successive rounds start further down the group list: round 1 with six groups per round
    // starts at the seventh group.
    options.firstGroup = round * options.maxGroups;
    // Most of the session goes to the programs; the rest anneals from their best design.
    auto found = RunOrbitStage(parameters, row.advertised, options, random_, After(seconds * 0.8), log);
    if (found) {
        Design best = found->design;
        std::string method = found->method;
        // The descent gets what is left of the session, at least 5 s, even when the programs ran
        // late.
        if (Descend(parameters, best, After(std::max(5.0, seconds - SecondsBetween(started, Clock::now()))),
                    [](const Design&) {})) {
            method += "+anneal";
        }
        if (store_.Offer(parameters, best)) {
            row.seed = sessionSeed;
            row.method = method;
        }
        log("best " + std::to_string(best.size()) + " by " + method);
    }
    if (auto now = store_.Load(parameters)) row.ours = static_cast<int>(now->size());
    // An improvement resets the item's stall count; any other session raises it, which the
    // scheduler uses to step it back.
    stalled_[row.file] = row.ours < static_cast<int>(before) ? 0 : stalled_[row.file] + 1;
    row.seconds += SecondsBetween(started, Clock::now());
    results_.Save();
    std::cout << std::fixed << std::setprecision(1) << "[" << Elapsed() << " s] " << row.file << " (" << row.list
              << " n=" << row.n << "): orbit programs, " << before << " -> " << row.ours << ", advertised "
              << row.advertised << ", " << row.method << std::endl;
}

void Pipeline::RunPrograms() {
    std::vector<WheelItem> items;
    for (const WheelItem& item : AllWheelItems()) {
        if (!Selected(item) || !store_.Load(ParametersOf(item))) continue;
        const ResultRow& row = RowOf(item);
        // Only items with a kept design still above their advertised count get programs.
        if (row.ours > row.advertised) items.push_back(item);
    }
    auto gap = [&](const WheelItem& item) {
        const ResultRow& row = RowOf(item);
        // Relative gap: ours 66 against advertised 60 gives 0.1; the largest gaps go first.
        return static_cast<double>(row.ours - row.advertised) / row.advertised;
    };
    std::stable_sort(items.begin(), items.end(),
                     [&](const WheelItem& a, const WheelItem& b) { return gap(a) > gap(b); });
    for (const WheelItem& item : items) {
        const double remaining = options_.budgetSeconds - Elapsed();
        // Under 30 s of budget left, no further sessions are started.
        if (remaining < 30) return;
        WorkOnPrograms(item, std::min(remaining, options_.programSeconds));
    }
}

void Pipeline::WorkOn(const WheelItem& item, double seconds, bool useOrbits) {
    const DesignParameters parameters = ParametersOf(item);
    ResultRow& row = RowOf(item);
    auto accounted = Clock::now();
    auto account = [&] {
        // Charges the time since the last charge to the row, so each stretch of the session is
        // counted once.
        const auto now = Clock::now();
        row.seconds += SecondsBetween(accounted, now);
        accounted = now;
    };
    const std::uint64_t sessionSeed = random_();
    random_.seed(sessionSeed);

    auto kept = store_.Load(parameters);
    std::string method;
    // Greedy from scratch only when nothing is kept; otherwise seeds come from constructions and
    // neighbouring designs.
    Design best = BuildSeed(parameters, method, 0, !kept.has_value());
    if (!kept || best.size() < kept->size()) {
        if (store_.Offer(parameters, best)) {
            row.seed = sessionSeed;
            row.method = method;
        }
    } else {
        best = *kept;
    }
    // The seeds' own cost (greedy covers, smaller designs for add-point) does not eat into
    // the search time of the session.
    const auto deadline = After(seconds);
    if (!useOrbits && kept) {
        // A plain session first improves the smaller design that adding a point builds on,
        // when no catalogue item improves it anyway, and then rebuilds the seeds.
        const DesignParameters reduced{parameters.n - 1, parameters.k - 1, parameters.p - 1, parameters.t - 1};
        const bool inCatalogue = std::ranges::any_of(AllWheelItems(), [&](const WheelItem& other) {
            return ParametersOf(other) == reduced;
        });
        // Catalogue items get their own sessions, so only a reduced item outside the catalogue
        // with t at least 1 and enough points is improved here.
        if (!inCatalogue && reduced.t >= 1 && reduced.n >= parameters.k) {
            Design smaller = Ensure(reduced, 1.0, 1);
            Descend(reduced, smaller, After(seconds * 0.2),
                    [&](const Design& design) { store_.Offer(reduced, design); });
            std::string rebuilt;
            Design seed = BuildSeed(parameters, rebuilt, 0, false);
            // The rebuilt seed is checked exactly before it replaces the best.
            if (seed.size() < best.size() && VerifyDesign(parameters, seed)) {
                best = std::move(seed);
                if (store_.Offer(parameters, best)) {
                    row.seed = sessionSeed;
                    if (row.method.find(rebuilt) == std::string::npos) row.method += "+" + rebuilt;
                }
            }
        }
    }
    auto keep = [&](const Design& design, const std::string& how) {
        // Only designs the store accepts change the row; the method suffix is appended once per
        // kind.
        if (!store_.Offer(parameters, design)) return;
        row.seed = sessionSeed;
        if (row.method.find(how) == std::string::npos) row.method += "+" + how;
        row.ours = static_cast<int>(design.size());
        account();
        results_.Save();
    };
    const std::size_t before = best.size();
    // Needs a kept design, so it never runs in the first pass of a new item, and t at least 2.
    if (kept && !splitTried_[row.file] && parameters.t >= 2) {
        // Once per item and run, past the first quick pass: the best design joined from
        // designs of two parts, handed to the descent when it is not far above the kept one.
        splitTried_[row.file] = true;
        std::string plan;
        auto split = BestSplitConstruction(
            parameters, [&](const DesignParameters& part) { return PartDesign(part); }, best.size() * 3,
            After(std::max(20.0, seconds * 0.2)), &plan);
        std::cout << "  " << row.file << " split construction: "
                  << (split ? std::to_string(split->size()) + " blocks by " + plan : std::string("none")) << std::endl;
        // The split seeds a descent when it is at most 1.5 times the best: best 100 allows up to
        // 150.
        if (split && split->size() * 2 <= best.size() * 3) {
            if (split->size() < best.size()) {
                best = *split;
                keep(best, "split");
            }
            Design fromSplit = std::move(*split);
            Descend(parameters, fromSplit, After(seconds * 0.3), [&](const Design& design) {
                if (design.size() < best.size()) {
                    best = design;
                    keep(best, "split");
                }
            });
        }
    }
    if (useOrbits) {
        // Most of the session goes to designs invariant under a small group, one orbit of
        // blocks fewer at a time; the rest to the plain descent from the best of them.
        std::vector<PermutationGroup> groups;
        for (PermutationGroup& group : CandidateGroups(parameters.n)) {
            // Only groups of order at most a quarter of the best size, so at least four orbits fit
            // in the target.
            if (group.elements.size() * 4 <= best.size()) groups.push_back(std::move(group));
        }
        const auto orbitDeadline = After(seconds * 0.75);
        // Each attempt aims one step below the best: best 230 gives a step of 4, halved after
        // every failure down to 1.
        std::size_t step = std::max<std::size_t>(1, best.size() / 50);
        while (!groups.empty() && Clock::now() < orbitDeadline) {
            const PermutationGroup& group =
                groups[std::uniform_int_distribution<std::size_t>(0, groups.size() - 1)(random_)];
            const double remaining = SecondsBetween(Clock::now(), orbitDeadline);
            // At least 10 s per attempt, or a third of the time left, never past the orbit
            // deadline.
            const double slice = std::min(remaining, std::max(10.0, remaining / 3));
            auto found = OrbitAnneal(parameters, group, best.size() - step, best, random_, Temperature(parameters),
                                     After(slice));
            // Pruned and verified before being kept.
            if (found) *found = PruneRedundant(parameters, *found);
            if (found && found->size() < best.size() && VerifyDesign(parameters, *found)) {
                best = std::move(*found);
                keep(best, "orbits");
            } else {
                step = std::max<std::size_t>(1, step / 2);
            }
        }
    }
    Descend(parameters, best, deadline, [&](const Design& design) { keep(design, "anneal"); });
    // Reread from the store, which may hold a smaller design than best from an earlier session.
    row.ours = static_cast<int>(store_.Load(parameters)->size());
    account();
    results_.Save();
    stalled_[row.file] = best.size() < before ? 0 : stalled_[row.file] + 1;
    std::cout << std::fixed << std::setprecision(1) << "[" << Elapsed() << " s] " << row.file << " (" << row.list
              << " n=" << row.n << "): ours " << row.ours << ", advertised " << row.advertised << ", " << row.seconds
              << " s spent, " << row.method << std::endl;
}

void Pipeline::Run() {
    std::vector<WheelItem> items;
    for (const WheelItem& item : AllWheelItems()) {
        if (Selected(item)) items.push_back(item);
    }
    // First pass: a verified design for every item that has none, smallest items first
    // within each list so that each can build on the one before.
    for (const WheelItem& item : items) {
        if (Elapsed() >= options_.budgetSeconds) return;
        // Items with both a stored design and a results row are skipped, so a resumed run goes
        // straight on.
        if (store_.Load(ParametersOf(item)) && results_.Has(item.FileName())) continue;
        // Quick sessions scale with the advertised count: 400 gives 8 s, clamped to 2 to 20 s.
        const double quick = std::clamp(item.list.AdvertisedCount(item.wheelSize) / 50.0, 2.0, 20.0);
        WorkOn(item, quick, false);
    }
    if (options_.quickOnly) return;
    // Then every item above its count until it has had its minimum, the least-served first;
    // then the largest relative gaps, with items that keep failing to improve stepping back.
    while (Elapsed() < options_.budgetSeconds) {
        std::vector<ScheduleEntry> entries;
        for (const WheelItem& item : items) {
            const ResultRow& row = RowOf(item);
            entries.push_back({row.advertised, row.ours, row.seconds, stalled_[row.file]});
        }
        // No choice ends the run before the budget is spent.
        const auto choice = NextItem(entries, options_.minItemSeconds);
        if (!choice) return;
        const WheelItem& chosen = items[choice->index];
        const ResultRow& row = RowOf(chosen);
        const double remaining = options_.budgetSeconds - Elapsed();
        // Each item still above its count gets one program session per run before any other
        // session.
        if (options_.programs && !programmed_[row.file] && row.ours > row.advertised) {
            WorkOnPrograms(chosen, std::min(remaining, options_.programSeconds));
            continue;
        }
        // Sessions long enough for a few programs while an item is owed its minimum.
        const double slice = std::min(remaining, choice->owed ? std::clamp(choice->owedSeconds, 60.0, 300.0)
                                                              : std::clamp(row.ours / 25.0, 30.0, 150.0));
        // Group-based sessions alternate with plain ones, the former first: orbit programs,
        // or group-invariant annealing where no program fits (and every other time after
        // the first round).
        const int session = sessions_[row.file]++;
        if (!options_.orbits || session % 2 == 1) {
            WorkOn(chosen, slice, false);
        } else if (session % 4 == 0 && !ChooseGroups(ParametersOf(chosen), row.advertised).empty()) {
            WorkOnPrograms(chosen, slice, static_cast<std::size_t>(session / 4));
        } else {
            WorkOn(chosen, slice, true);
        }
    }
}

}  // namespace tesseron::matrixgen
