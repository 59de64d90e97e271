-- Horoscope database: the non-catalogue tables.
CREATE TABLE "Version" (
  "Version_Major" INTEGER,
  "Version_Minor" INTEGER
);
