-- Candidate pools: the rolls pick by position instead of sorting every candidate.
-- Each pool holds exactly the rows of its plain definition, at positions 1..n without gaps;
-- the triggers below keep it so under every change of wz, zb1 and photo. Applied on top of
-- schema.sql, both for the shipped file and to bring an older file up to date.

-- name_candidates, one row each: an undrawn entry (entry = wz.id) or a preset text (entry null).
create table roll_pool (
  pos integer primary key,
  entry integer,
  wz varchar(390)
);
create unique index roll_pool_entry on roll_pool(entry);
create index roll_pool_preset on roll_pool(wz) where entry is null;

-- Undrawn photos.
create table photo_pool (
  pos integer primary key,
  photo integer not null unique
);

-- Recording, re-initialisation and the preset checks find entries by text.
create index wz_text on wz(wz);
create index zb1_text on zb1(wz);
-- The pre-draw count reads this narrow index instead of every entry.
create index wz_undrawn on wz(prize) where prize is null;

-- Removing a row leaves a hole; the last row moves into it. Every delete below removes at
-- most one pool row, so no row of the same statement is moved away from under it.
create trigger roll_pool_compact after delete on roll_pool begin
  update roll_pool set pos = old.pos
   where pos = (select max(pos) from roll_pool) and pos > old.pos;
end;

create trigger photo_pool_compact after delete on photo_pool begin
  update photo_pool set pos = old.pos
   where pos = (select max(pos) from photo_pool) and pos > old.pos;
end;

-- New rows take position max + 1: an integer primary key without autoincrement does that.
create trigger roll_pool_wz_insert after insert on wz begin
  insert into roll_pool(entry, wz) select new.id, new.wz where new.prize is null;
  -- A preset whose text is now an entry no longer rolls on its own.
  delete from roll_pool where entry is null and wz = new.wz;
end;

create trigger roll_pool_wz_delete after delete on wz begin
  delete from roll_pool where entry = old.id;
  insert into roll_pool(wz) select old.wz
   where exists (select 1 from zb1 where wz = old.wz)
     and not exists (select 1 from wz where wz = old.wz);
end;

create trigger roll_pool_wz_update after update of id, wz, prize on wz begin
  update roll_pool set entry = new.id, wz = new.wz
   where entry = old.id and new.prize is null and (new.id is not old.id or new.wz is not old.wz);
  delete from roll_pool where entry = old.id and new.prize is not null;
  insert into roll_pool(entry, wz) select new.id, new.wz where new.prize is null and old.prize is not null;
end;

-- Apart from the trigger above, so that drawing and re-initialising never read zb1.
create trigger roll_pool_wz_retext after update of wz on wz when old.wz is not new.wz begin
  delete from roll_pool where entry is null and wz = new.wz;
  insert into roll_pool(wz) select old.wz
   where exists (select 1 from zb1 where wz = old.wz)
     and not exists (select 1 from wz where wz = old.wz)
     and not exists (select 1 from roll_pool where entry is null and wz = old.wz);
end;

create trigger roll_pool_zb1_insert after insert on zb1 begin
  insert into roll_pool(wz) select new.wz
   where new.wz is not null
     and not exists (select 1 from wz where wz = new.wz)
     and not exists (select 1 from roll_pool where entry is null and wz = new.wz);
end;

create trigger roll_pool_zb1_delete after delete on zb1 begin
  delete from roll_pool where entry is null and wz = old.wz
     and not exists (select 1 from zb1 where wz = old.wz);
end;

create trigger roll_pool_zb1_update after update of wz on zb1 begin
  delete from roll_pool where entry is null and wz = old.wz
     and not exists (select 1 from zb1 where wz = old.wz);
  insert into roll_pool(wz) select new.wz
   where new.wz is not null
     and not exists (select 1 from wz where wz = new.wz)
     and not exists (select 1 from roll_pool where entry is null and wz = new.wz);
end;

create trigger photo_pool_insert after insert on photo when new.class is null begin
  insert into photo_pool(photo) values (new.id);
end;

create trigger photo_pool_delete after delete on photo begin
  delete from photo_pool where photo = old.id;
end;

create trigger photo_pool_update after update of id, class on photo begin
  update photo_pool set photo = new.id where photo = old.id and new.class is null and new.id is not old.id;
  delete from photo_pool where photo = old.id and new.class is not null;
  insert into photo_pool(photo) select new.id where new.class is null and old.class is not null;
end;

-- The pools as they stand: empty in a new file, the file's own candidates in an older one.
insert into roll_pool(entry, wz) select id, wz from wz where prize is null;
insert into roll_pool(wz) select distinct p.wz from zb1 p
 where p.wz is not null and not exists (select 1 from wz e where e.wz = p.wz);
insert into photo_pool(photo) select id from photo where class is null;
