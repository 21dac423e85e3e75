-- The saved queries wz1..wz10 of the name-mode roll, over the pools of candidate_pools.sql.
-- Each row is a text to show and the entry it belongs to (wz.id; null for a preset text),
-- so that Draw records exactly the rows that were on screen. Applied after
-- candidate_pools.sql, and alone to bring a file of schema version 1 up to date.

-- wzK takes K distinct positions by Floyd's method (step j takes a random t of 1..j, or j
-- itself when t is taken already), every K-set equally likely, in a fresh random order. A
-- step costs a lookup, whatever the pool's size. In a row of pick, p is the position the
-- step took, s the positions taken so far (as ",a,b,") and t the draw for the next step;
-- (random() % m + m) % m is uniform on 0..m-1, as random() is uniform over all integers.
drop view if exists wz1;
create view wz1 as
with recursive pick(n, j, t, s, p) as (
  select n, n - k, (random() % (n - k + 1) + n - k + 1) % (n - k + 1) + 1, ',', null
    from (select n, min(1, n) as k from (select coalesce(max(pos), 0) as n from roll_pool))
  union all
  select n, j + 1, (random() % (j + 2) + j + 2) % (j + 2) + 1,
         s || (case when instr(s, ',' || t || ',') > 0 then j + 1 else t end) || ',',
         case when instr(s, ',' || t || ',') > 0 then j + 1 else t end
    from pick where j < n
)
select wz, entry from roll_pool where pos in (select p from pick) order by random();
drop view if exists wz2;
create view wz2 as
with recursive pick(n, j, t, s, p) as (
  select n, n - k, (random() % (n - k + 1) + n - k + 1) % (n - k + 1) + 1, ',', null
    from (select n, min(2, n) as k from (select coalesce(max(pos), 0) as n from roll_pool))
  union all
  select n, j + 1, (random() % (j + 2) + j + 2) % (j + 2) + 1,
         s || (case when instr(s, ',' || t || ',') > 0 then j + 1 else t end) || ',',
         case when instr(s, ',' || t || ',') > 0 then j + 1 else t end
    from pick where j < n
)
select wz, entry from roll_pool where pos in (select p from pick) order by random();
drop view if exists wz3;
create view wz3 as
with recursive pick(n, j, t, s, p) as (
  select n, n - k, (random() % (n - k + 1) + n - k + 1) % (n - k + 1) + 1, ',', null
    from (select n, min(3, n) as k from (select coalesce(max(pos), 0) as n from roll_pool))
  union all
  select n, j + 1, (random() % (j + 2) + j + 2) % (j + 2) + 1,
         s || (case when instr(s, ',' || t || ',') > 0 then j + 1 else t end) || ',',
         case when instr(s, ',' || t || ',') > 0 then j + 1 else t end
    from pick where j < n
)
select wz, entry from roll_pool where pos in (select p from pick) order by random();
drop view if exists wz4;
create view wz4 as
with recursive pick(n, j, t, s, p) as (
  select n, n - k, (random() % (n - k + 1) + n - k + 1) % (n - k + 1) + 1, ',', null
    from (select n, min(4, n) as k from (select coalesce(max(pos), 0) as n from roll_pool))
  union all
  select n, j + 1, (random() % (j + 2) + j + 2) % (j + 2) + 1,
         s || (case when instr(s, ',' || t || ',') > 0 then j + 1 else t end) || ',',
         case when instr(s, ',' || t || ',') > 0 then j + 1 else t end
    from pick where j < n
)
select wz, entry from roll_pool where pos in (select p from pick) order by random();
drop view if exists wz5;
create view wz5 as
with recursive pick(n, j, t, s, p) as (
  select n, n - k, (random() % (n - k + 1) + n - k + 1) % (n - k + 1) + 1, ',', null
    from (select n, min(5, n) as k from (select coalesce(max(pos), 0) as n from roll_pool))
  union all
  select n, j + 1, (random() % (j + 2) + j + 2) % (j + 2) + 1,
         s || (case when instr(s, ',' || t || ',') > 0 then j + 1 else t end) || ',',
         case when instr(s, ',' || t || ',') > 0 then j + 1 else t end
    from pick where j < n
)
select wz, entry from roll_pool where pos in (select p from pick) order by random();
drop view if exists wz6;
create view wz6 as
with recursive pick(n, j, t, s, p) as (
  select n, n - k, (random() % (n - k + 1) + n - k + 1) % (n - k + 1) + 1, ',', null
    from (select n, min(6, n) as k from (select coalesce(max(pos), 0) as n from roll_pool))
  union all
  select n, j + 1, (random() % (j + 2) + j + 2) % (j + 2) + 1,
         s || (case when instr(s, ',' || t || ',') > 0 then j + 1 else t end) || ',',
         case when instr(s, ',' || t || ',') > 0 then j + 1 else t end
    from pick where j < n
)
select wz, entry from roll_pool where pos in (select p from pick) order by random();
drop view if exists wz7;
create view wz7 as
with recursive pick(n, j, t, s, p) as (
  select n, n - k, (random() % (n - k + 1) + n - k + 1) % (n - k + 1) + 1, ',', null
    from (select n, min(7, n) as k from (select coalesce(max(pos), 0) as n from roll_pool))
  union all
  select n, j + 1, (random() % (j + 2) + j + 2) % (j + 2) + 1,
         s || (case when instr(s, ',' || t || ',') > 0 then j + 1 else t end) || ',',
         case when instr(s, ',' || t || ',') > 0 then j + 1 else t end
    from pick where j < n
)
select wz, entry from roll_pool where pos in (select p from pick) order by random();
drop view if exists wz8;
create view wz8 as
with recursive pick(n, j, t, s, p) as (
  select n, n - k, (random() % (n - k + 1) + n - k + 1) % (n - k + 1) + 1, ',', null
    from (select n, min(8, n) as k from (select coalesce(max(pos), 0) as n from roll_pool))
  union all
  select n, j + 1, (random() % (j + 2) + j + 2) % (j + 2) + 1,
         s || (case when instr(s, ',' || t || ',') > 0 then j + 1 else t end) || ',',
         case when instr(s, ',' || t || ',') > 0 then j + 1 else t end
    from pick where j < n
)
select wz, entry from roll_pool where pos in (select p from pick) order by random();
drop view if exists wz9;
create view wz9 as
with recursive pick(n, j, t, s, p) as (
  select n, n - k, (random() % (n - k + 1) + n - k + 1) % (n - k + 1) + 1, ',', null
    from (select n, min(9, n) as k from (select coalesce(max(pos), 0) as n from roll_pool))
  union all
  select n, j + 1, (random() % (j + 2) + j + 2) % (j + 2) + 1,
         s || (case when instr(s, ',' || t || ',') > 0 then j + 1 else t end) || ',',
         case when instr(s, ',' || t || ',') > 0 then j + 1 else t end
    from pick where j < n
)
select wz, entry from roll_pool where pos in (select p from pick) order by random();
drop view if exists wz10;
create view wz10 as
with recursive pick(n, j, t, s, p) as (
  select n, n - k, (random() % (n - k + 1) + n - k + 1) % (n - k + 1) + 1, ',', null
    from (select n, min(10, n) as k from (select coalesce(max(pos), 0) as n from roll_pool))
  union all
  select n, j + 1, (random() % (j + 2) + j + 2) % (j + 2) + 1,
         s || (case when instr(s, ',' || t || ',') > 0 then j + 1 else t end) || ',',
         case when instr(s, ',' || t || ',') > 0 then j + 1 else t end
    from pick where j < n
)
select wz, entry from roll_pool where pos in (select p from pick) order by random();

-- Schema version 2; photo_sources.sql takes the file further.
pragma user_version = 2;
