#!/usr/bin/env python3
"""Authors the design sheets of all 360 levels into assets/Resources/Data/.

Deterministic (no randomness, no network): run it after changing a table below and commit its output.
The item-slot map it relies on is written down in assets/README.md.
"""
import json
import os
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Resources", "Data")

CELLS = {1: 20, 2: 20, 3: 40, 4: 40}
SLOTS = {1: 9, 2: 10, 3: 14, 4: 15}
ROW_LEN = 21  # value positions 0..20: item slots first, cook times in the positions past them
# Food state id -> item slots it is made of (fixed in the game code).
FOOD = {
    1: {0: [0], 1: [0, 5], 2: [0, 6], 3: [0, 5, 8], 4: [0, 6, 7], 5: [1]},
    2: {0: [0], 1: [1], 2: [1, 8], 3: [0, 9], 4: [2]},
    3: {0: [0], 1: [1, 13], 2: [2], 3: [0, 10], 4: [1, 11], 5: [1, 12], 6: [1, 11, 12], 7: [3]},
    4: {0: [1], 1: [0], 2: [3], 3: [0, 13], 4: [0, 14], 5: [0, 13, 14], 6: [0, 11], 7: [0, 14], 8: [0, 11, 14], 9: [2]},
}
# Item slots that open later (main level); every other slot is there from the restaurant's first level.
LATER = {1: {6: 3, 7: 6, 8: 10}, 2: {8: 4, 9: 8}, 3: {13: 3, 10: 6, 11: 10, 12: 15}, 4: {13: 3, 14: 6}}
# Shop cell kind per item slot: 1 count (stations: how many griddles, plates, trays, cups, portions),
# 2 time (items whose upgrade only shortens a cook time), 3 value (ingredients).
KIND = {
    1: [3, 3, 1, 1, 1, 3, 3, 3, 3],
    2: [3, 3, 1, 1, 1, 1, 1, 2, 3, 3],
    3: [3, 3, 1, 3, 1, 1, 1, 2, 1, 1, 3, 3, 3, 3],
    4: [3, 3, 1, 3, 1, 1, 2, 1, 1, 2, 2, 1, 2, 3, 3],
}
TIMED_TIP = 10901
COMBO_TIP = 10801
GOOD_MOOD_TIP = 11001


def key(r, m, s):
    return r * 10000 + m * 100 + s


def unlocked(r, m):
    return [0 if LATER[r].get(i, 1) > m else 1 for i in range(SLOTS[r])]


def makeable(r, m):
    u = unlocked(r, m)
    return [f for f, slots in FOOD[r].items() if all(u[s] for s in slots)]


def in_dish(r, slot):
    return any(slot in slots for slots in FOOD[r].values())


def sell_value(r, slot, lvl):
    """Sell value of a slot at an item level; slots no dish is made of hold their level instead."""
    if not in_dish(r, slot):
        return lvl
    return (6 + (3 * slot) % 7 + 2 * r) * (2 + lvl) // 3


def dish_value(r, food):
    return sum(sell_value(r, s, 1) for s in FOOD[r][food])


# Fixed (scripted) levels: the first two main levels of the first restaurant and every restaurant's opener.
def fixed_orders(r, m, s):
    if (r, m, s) == (1, 1, 1):
        return ["1,5", "1", "1,5"]  # the tutorial: the first order is a cake with maple and a juice
    foods = makeable(r, m)
    n = 2 + m + s
    return [",".join(str(foods[(i * 3 + j + s) % len(foods)]) for j in range(1 + (i + s) % 2)) for i in range(n)]


def is_fixed(r, m, s):
    return (r == 1 and m <= 2) or m == 1


def build():
    order = {"combo_reward": [[r, 5 * r, 10 * r, 20 * r] for r in range(1, 5)], "levelOutSide": []}
    unlock = {}
    for r in range(1, 5):
        rows, urows = [], []
        for m in range(1, CELLS[r] + 1):
            depth = (m - 1) / (CELLS[r] - 1)  # 0 at the restaurant's first level, 1 at its last
            for s in range(1, 4):
                k = key(r, m, s)
                foods = makeable(r, m)
                timed = k == TIMED_TIP or (m >= 6 and m % 5 == 4 and s == 2)
                level_time = (80 + int(60 * depth) + 10 * s) if timed else 0
                person = 0 if timed else 3 + s + int((r - 1) * 1.5 + 8 * depth)
                n_kinds = len(FOOD[r])
                if is_fixed(r, m, s):
                    orders = fixed_orders(r, m, s)
                    person = len(orders)
                    level_time = 0
                    dishes = [0] * n_kinds
                    roles = ",".join(str(1 + i % 4) for i in range(len(orders)))
                    gaps = ",".join(str(3 if i == 0 else max(2, 6 - m - s)) for i in range(len(orders)))
                    texts, load = ["|".join(orders), roles, gaps], 0
                    total = sum(len(o.split(",")) for o in orders)
                    coins = sum(dish_value(r, int(d)) for o in orders for d in o.split(","))
                else:
                    per_dish = 1.3 + 0.5 * depth + 0.1 * s
                    total = max(len(foods), int((person or level_time // 8) * per_dish))
                    dishes = [0] * n_kinds
                    for i in range(total):
                        dishes[foods[i % len(foods)]] += 1
                    dishes[n_kinds - 1] = max(1, dishes[n_kinds - 1])  # the few-dishes rule always serves it
                    texts, load = ["", "", ""], 1
                    coins = sum(dish_value(r, f) * c for f, c in enumerate(dishes))
                # Main goal: coins by default, dishes every fourth level, good mood on the tip level and
                # every seventh main level.
                goal = [0, 0, 0]
                if k == GOOD_MOOD_TIP or (m % 7 == 0 and s != 2):
                    goal[2] = max(2, int((person or level_time // 8) * (0.5 + 0.2 * depth)))
                elif m % 4 == 0 and not timed:
                    goal[1] = max(1, int(total * (0.6 + 0.25 * depth)))
                else:
                    goal[0] = max(10, int(coins * (0.5 + 0.3 * depth + 0.05 * s)) // 5 * 5)
                if k == 10101:
                    goal = [20, 0, 0]
                side = 0
                if m >= 5 and s == 3:
                    side = 1 + (m + r) % 3
                patience = 1 if (m >= 3 or goal[2] > 0 or side == 1) and k != 10101 else 0
                if side == 1:
                    patience = 1
                order["levelOutSide"].append([k, m, s, side, *goal, 2 + s + int(4 * depth), patience])
                rows.append([k, level_time, person, *dishes, *texts, load])
                urows.append([k, *unlocked(r, m)])
        order[f"restaurant_{r}"] = rows
        unlock[f"restaurant_{r}"] = urows

    items = {}
    for r in range(1, 5):
        n = SLOTS[r]
        items[f"PriceShow_{r}"] = [[lvl, *[(60 + 25 * i + 40 * r) * lvl for i in range(n)]] for lvl in range(1, 4)]
        number = []
        for lvl in range(1, 4):
            row = []
            for i in range(ROW_LEN):
                if i < n:
                    row.append(sell_value(r, i, lvl))
                else:
                    row.append(max(2, 7 - lvl - (i % 3)))  # cook seconds, faster with each upgrade
            number.append([lvl, *row])
        number.append([4, *KIND[r], *([0] * (ROW_LEN - n))])
        items[f"NumberContent_{r}"] = number
        items[f"PictureShow_{r}"] = [[lvl, *[f"Hall{r}/item{i}_{lvl}" for i in range(n)]] for lvl in range(1, 4)]

    daily = {"Daily": [[d, v] for d, v in enumerate([10, 15, 20, 25, 30, 40, 60], start=1)]}
    ach_names = ["GetThreeCombos", "GainfourCombos", "GetFiveCombos", "ServingGuests", "PlayDays", "Likes",
                 "GiveDishes", "UseSuperKitchenware", "UseDoubleIncome", "UseInstantCooking", "UseMoreGuests",
                 "UseMoreTime", "UseExtraOpportunities", "UseMagicCandy", "UseMagicCake"]
    ach, ach_text = [], []
    for t, name in enumerate(ach_names, start=1):
        base = 50 if t in (4, 7) else 5 if t <= 3 or t == 6 else 3
        ach.append([t, base, 10, base * 4, 20, base * 10, 50])
        ach_text.append([t, "达成目标 {0}", f"ACHIEVEMENT_{name.upper()}"])
    task_names = ["PassImmediately", "SpendLittleMoney", "PraiseConstantly", "FullPocket", "AsDivineHelp",
                  "HeartyDishes", "GainALot"]
    targets = {1: [2, 4, 6], 2: [300, 800, 1500], 3: [5, 10, 20], 4: [500, 1200, 2500], 5: [1, 2, 4],
               6: [20, 40, 80], 7: [1, 2, 3]}
    tasks, task_text = [], []
    for t, name in enumerate(task_names, start=1):
        tasks.append([t, *targets[t], 10 + 5 * (t % 3)])
        task_text.append([t, "完成 {0}", f"DAILYTASK_{name.upper()}_DESC", name, f"DAILYTASK_{name.upper()}_NAME"])
    achievement = {"Achievement": ach, "AchievementContent": ach_text, "DailyTask": tasks, "DailyTaskContent": task_text}

    return {
        "levelOrderConfig": order,
        "levelUnlockConfig": unlock,
        "ItemLvPriceValueImgConfig": items,
        "DailySignRewardConfig": daily,
        "AchievementConfig": achievement,
    }


def main():
    os.makedirs(OUT, exist_ok=True)
    total = 0
    for name, sheets in build().items():
        doc = {sheet: {"Values": rows} for sheet, rows in sheets.items()}
        total += sum(len(rows) for rows in sheets.values())
        with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
            f.write("{\n")
            parts = []
            for sheet, body in doc.items():
                lines = ",\n".join("    " + json.dumps(r, ensure_ascii=False) for r in body["Values"])
                parts.append(f'  "{sheet}": {{"Values": [\n{lines}\n  ]}}')
            f.write(",\n".join(parts) + "\n}\n")
    print(f"wrote {total} rows to {os.path.normpath(OUT)}", file=sys.stderr)


if __name__ == "__main__":
    main()
