-- Absent winners: a winner who is not there to take the prize stays recorded with the grade,
-- marked absent, and no longer counts as a winner of it, so the next draw of that grade fills
-- the place. Null means present. Applied after draw_journal.sql, and alone to bring a file of
-- schema version 4 up to date.
alter table wz add column absent integer;
alter table photo add column absent integer;

-- One row per photo winner who took the prize.
drop view prize;
create view prize as select class from photo where class is not null and absent is null;

-- Whatever releases a winner (re-initialisation, undo) releases the mark with it.
create trigger wz_release_absent after update of prize on wz
  when new.prize is null and new.absent is not null begin
  update wz set absent = null where id = new.id;
end;

create trigger photo_release_absent after update of class on photo
  when new.class is null and new.absent is not null begin
  update photo set absent = null where id = new.id;
end;

-- The schema version the program checks at open (CurrentSchemaVersion).
pragma user_version = 5;
