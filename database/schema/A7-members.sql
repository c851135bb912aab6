-- The member system's member table, read by the promotional member mail: number, name, group and
-- the member's mail address, protected like BA040MS.E_MAIL (FN_ZA010MS_03). A local table here;
-- docs/operations.md says how an installation fills it or replaces it by a view.
CREATE TABLE BB010MS (
  MEMBER_NO VARCHAR(10) NOT NULL,
  MEMBER_NAME VARCHAR(50),
  MEMBER_GROUP_CODE VARCHAR(2),
  E_MAIL VARCHAR(256),
  CONSTRAINT PK_BB010MS PRIMARY KEY (MEMBER_NO)
);
