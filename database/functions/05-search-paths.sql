-- Every function of the schema runs with a fixed search path: the schema, public (pgcrypto), and
-- the session's temporary schema named last, so that a caller's temporary table or view never
-- stands in for one of ours inside a function (the migrator sets that path while it makes the
-- functions, which keep it through SET search_path FROM CURRENT). After every migration this
-- brings in line the functions made another way: the statement keys' check functions of a
-- database made before, and any function an installation added. Extensions' functions are left
-- alone. Returns how many it changed.
CREATE OR REPLACE FUNCTION insa_pin_search_paths() RETURNS integer
LANGUAGE plpgsql VOLATILE SET search_path FROM CURRENT AS $$
DECLARE
  wanted text := 'search_path=' || current_setting('search_path');
  f regprocedure;
  n integer := 0;
BEGIN
  FOR f IN
    SELECT p.oid::regprocedure FROM pg_proc p
     WHERE p.pronamespace = (SELECT oid FROM pg_namespace WHERE nspname = current_schema())
       AND p.proowner = (SELECT oid FROM pg_roles WHERE rolname = current_user)
       AND p.prokind IN ('f', 'p')
       AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.classid = 'pg_proc'::regclass AND d.objid = p.oid
                          AND d.deptype = 'e')
       AND NOT COALESCE(p.proconfig, '{}') @> ARRAY[wanted]
  LOOP
    EXECUTE format('ALTER FUNCTION %s SET search_path FROM CURRENT', f);
    n := n + 1;
  END LOOP;
  RETURN n;
END
$$;
